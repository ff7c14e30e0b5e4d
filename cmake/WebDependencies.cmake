# The browser build's libraries: built once from Debian's sources by web/build-deps.sh into
# one prefix, and given here the target names the native build's packages give, so the
# engine's CMake files link them the same way.
set(CRYPT_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web build's dependency prefix")
if(NOT EXISTS "${CRYPT_WEB_DEPS}/.built")
  message(FATAL_ERROR "No web dependencies in ${CRYPT_WEB_DEPS}: run web/build-deps.sh (./run web does).")
endif()

# crypt_web_target(NAME [INCLUDES dir...] [LIBS lib...] [LINK option...])
function(crypt_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes "${CRYPT_WEB_DEPS}/include")
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes "${CRYPT_WEB_DEPS}/include/${dir}")
  endforeach()
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${CRYPT_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK}")
endfunction()

crypt_web_target(nlohmann_json::nlohmann_json)
crypt_web_target(glm::glm)
# A build without threads: the work that would go to other threads runs on the one there is.
crypt_web_target(Threads::Threads)
crypt_web_target(SDL2::SDL2 INCLUDES SDL2 LIBS SDL2)
# WebGL 2, which OpenGL ES 3.0 code speaks, is linked by the program's own options.
crypt_web_target(OpenGL::GL)
crypt_web_target(PkgConfig::BULLET INCLUDES bullet LIBS BulletDynamics BulletCollision LinearMath)
crypt_web_target(PkgConfig::OPENAL LINK -lopenal)
crypt_web_target(PkgConfig::IMGUI INCLUDES imgui LIBS imgui stb)
crypt_web_target(PkgConfig::STB INCLUDES stb LIBS stb)
crypt_web_target(PkgConfig::PUGIXML LIBS pugixml)
foreach(lib Recast Detour DetourCrowd DebugUtils)
  crypt_web_target(Recast::${lib} INCLUDES recastnavigation LIBS ${lib})
endforeach()

# Every object of the game: exceptions carry level errors, as natively, in WebAssembly's
# own form; symmetric transfer between timed sequences needs tail calls; the renderer
# speaks OpenGL ES 3.0. Its libc++ has coroutines only under std::experimental
# (engine/core/Coroutine.h), which its clang accepts with a deprecation note.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)
add_compile_definitions(CRYPT_GLES)
