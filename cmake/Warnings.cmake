# Warnings for the project's own targets only; third-party headers come in as SYSTEM.
function(crypt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(CRYPT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of engine or game code: sources globbed from its own folder, the repository
# root on the include path, so that includes read "engine/core/World.h".
function(crypt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  crypt_warnings(${name})
  crypt_register_library(${name})
  add_dependencies(${name} crypt_layers)
endfunction()

# Include lines are checked against cmake/Layers.cmake whenever a source changes, before
# any library builds.
function(crypt_layer_check)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp
    ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking include lines against the layer table"
    VERBATIM)
  add_custom_target(crypt_layers DEPENDS ${stamp})
endfunction()

# Each library links only libraries of the folders its layer may use.
function(crypt_check_link_layers)
  get_property(libraries GLOBAL PROPERTY CRYPT_LIBRARIES)
  foreach(lib ${libraries})
    get_target_property(dir ${lib} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep ${deps})
      if(NOT dep IN_LIST libraries)
        continue()
      endif()
      get_target_property(depdir ${dep} SOURCE_DIR)
      file(RELATIVE_PATH depfolder ${PROJECT_SOURCE_DIR} ${depdir})
      if(NOT depfolder IN_LIST CRYPT_LAYER_USES_${folder})
        message(FATAL_ERROR "${lib} (${folder}) links ${dep}, but ${folder} may not use ${depfolder} (cmake/Layers.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()

# Every engine and game library, so that the `crypt` executable links them all.
function(crypt_register_library name)
  set_property(GLOBAL APPEND PROPERTY CRYPT_LIBRARIES ${name})
endfunction()

# Components register themselves with the type registry from static initialisers, so
# their archives are linked whole: nothing else refers to most of those objects.
function(crypt_link_whole target)
  # Plain linker flags rather than $<LINK_LIBRARY:WHOLE_ARCHIVE>: the same archives also
  # arrive as other libraries' dependencies, which that feature refuses or links twice.
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive)
endfunction()

# A GoogleTest program of its folder's *.cpp files. DISPLAY marks programs that draw:
# where Xvfb is installed, each run of them (test discovery included) gets an X server of
# its own through tests/support/with-display.sh; elsewhere they run as they are and their
# drawing tests skip. GAME
# marks programs that load the game's own scenes: every library comes along, so that every
# component type those scenes use is registered (nothing is drawn unless DISPLAY says so).
function(crypt_test name)
  cmake_parse_arguments(ARG "DISPLAY;GAME" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  # The registry's types and the hooks it installs in the core come with every test.
  set(whole ${ARG_DEPS})
  if(ARG_GAME)
    get_property(whole GLOBAL PROPERTY CRYPT_LIBRARIES)
  endif()
  if(NOT crypt_reflect IN_LIST whole)
    list(APPEND whole crypt_reflect)
  endif()
  crypt_link_whole(${name} ${whole})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE CRYPT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  crypt_warnings(${name})
  find_program(CRYPT_XVFB Xvfb)
  if(ARG_DISPLAY AND CRYPT_XVFB)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/with-display.sh)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
