/*
 * Fills the function table with one lookup per list entry and stops at the first that comes back
 * null.
 */
#include "engine/render/Gl.h"

#include <SDL.h>

namespace engine {

bool Gl::Load(std::string& error) {
// BindBuffer, for example, is looked up as "glBindBuffer" and cast to PFNGLBINDBUFFERPROC.
#define CRYPT_GL_LOAD(name, upper)                                                     \
  name = reinterpret_cast<PFNGL##upper##PROC>(SDL_GL_GetProcAddress("gl" #name));      \
  if (!name) {                                                                         \
    error = "the OpenGL driver has no gl" #name;                                       \
    return false;                                                                      \
  }
  CRYPT_GL_FUNCTIONS(CRYPT_GL_LOAD)
#undef CRYPT_GL_LOAD
  return true;
}

}  // namespace engine
