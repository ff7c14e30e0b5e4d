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
# their tests take turns, so that parallel runs do not race to start Xvfb servers.
function(crypt_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  crypt_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE CRYPT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  crypt_warnings(${name})
  if(ARG_DISPLAY)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
      PROPERTIES RESOURCE_LOCK display)
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
