/*
 * Declares a table of OpenGL entry points from a single list, so that the members and the code
 * that loads them cannot drift apart. CRYPT_GL_FUNCTIONS applies the macro it is given to each
 * pair of names: the struct passes one that declares a pointer, and `Load` passes one that looks
 * the pointer up. Code such as FrameTarget then calls through a Gl object, as in
 * `gl_.BindFramebuffer(...)`, instead of through global functions. `Load` has to succeed before
 * such calls, with the context current that the table is to serve.
 */
#pragma once
// The OpenGL functions the renderer uses, loaded through SDL_GL_GetProcAddress into one
// table per context. Desktop builds speak OpenGL 3.3 core, phone builds (CRYPT_GLES)
// OpenGL ES 3.0; the subset listed here is common to both.
#include <string>

#if defined(CRYPT_GLES)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

// name, upper-case name as in the PFNGL...PROC typedefs
#define CRYPT_GL_FUNCTIONS(X)                                      \
  X(ActiveTexture, ACTIVETEXTURE)                                  \
  X(AttachShader, ATTACHSHADER)                                    \
  X(BindBuffer, BINDBUFFER)                                        \
  X(BindFramebuffer, BINDFRAMEBUFFER)                              \
  X(BindRenderbuffer, BINDRENDERBUFFER)                            \
  X(BindTexture, BINDTEXTURE)                                      \
  X(BindVertexArray, BINDVERTEXARRAY)                              \
  X(BlitFramebuffer, BLITFRAMEBUFFER)                              \
  X(BufferData, BUFFERDATA)                                        \
  X(BufferSubData, BUFFERSUBDATA)                                  \
  X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)                \
  X(Clear, CLEAR)                                                  \
  X(ClearColor, CLEARCOLOR)                                        \
  X(CompileShader, COMPILESHADER)                                  \
  X(CreateProgram, CREATEPROGRAM)                                  \
  X(CreateShader, CREATESHADER)                                    \
  X(CullFace, CULLFACE)                                            \
  X(DeleteBuffers, DELETEBUFFERS)                                  \
  X(DeleteFramebuffers, DELETEFRAMEBUFFERS)                        \
  X(DeleteProgram, DELETEPROGRAM)                                  \
  X(DeleteRenderbuffers, DELETERENDERBUFFERS)                      \
  X(DeleteShader, DELETESHADER)                                    \
  X(DeleteTextures, DELETETEXTURES)                                \
  X(DeleteVertexArrays, DELETEVERTEXARRAYS)                        \
  X(DepthFunc, DEPTHFUNC)                                          \
  X(DepthMask, DEPTHMASK)                                          \
  X(Disable, DISABLE)                                              \
  X(DrawBuffers, DRAWBUFFERS)                                      \
  X(DrawElementsInstanced, DRAWELEMENTSINSTANCED)                  \
  X(Enable, ENABLE)                                                \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)              \
  X(Finish, FINISH)                                                \
  X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)              \
  X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                    \
  X(FrontFace, FRONTFACE)                                          \
  X(GenBuffers, GENBUFFERS)                                        \
  X(GenFramebuffers, GENFRAMEBUFFERS)                              \
  X(GenRenderbuffers, GENRENDERBUFFERS)                            \
  X(GenTextures, GENTEXTURES)                                      \
  X(GenVertexArrays, GENVERTEXARRAYS)                              \
  X(GenerateMipmap, GENERATEMIPMAP)                                \
  X(GetError, GETERROR)                                            \
  X(GetIntegerv, GETINTEGERV)                                      \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG)                          \
  X(GetProgramiv, GETPROGRAMIV)                                    \
  X(GetShaderInfoLog, GETSHADERINFOLOG)                            \
  X(GetShaderiv, GETSHADERIV)                                      \
  X(GetString, GETSTRING)                                          \
  X(GetStringi, GETSTRINGI)                                        \
  X(GetUniformLocation, GETUNIFORMLOCATION)                        \
  X(LinkProgram, LINKPROGRAM)                                      \
  X(PixelStorei, PIXELSTOREI)                                      \
  X(PolygonOffset, POLYGONOFFSET)                                  \
  X(ReadBuffer, READBUFFER)                                        \
  X(ReadPixels, READPIXELS)                                        \
  X(RenderbufferStorage, RENDERBUFFERSTORAGE)                      \
  X(RenderbufferStorageMultisample, RENDERBUFFERSTORAGEMULTISAMPLE) \
  X(ShaderSource, SHADERSOURCE)                                    \
  X(TexImage2D, TEXIMAGE2D)                                        \
  X(TexImage3D, TEXIMAGE3D)                                        \
  X(TexParameteri, TEXPARAMETERI)                                  \
  X(Uniform1f, UNIFORM1F)                                          \
  X(Uniform1i, UNIFORM1I)                                          \
  X(Uniform3fv, UNIFORM3FV)                                        \
  X(Uniform4fv, UNIFORM4FV)                                        \
  X(UniformMatrix4fv, UNIFORMMATRIX4FV)                            \
  X(UseProgram, USEPROGRAM)                                        \
  X(VertexAttribDivisor, VERTEXATTRIBDIVISOR)                      \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER)                      \
  X(Viewport, VIEWPORT)

namespace engine {

// The function pointers are null until `Load` sets them, and calling through a null one is
// undefined. When a first `Load` fails, the entries before the missing one are set and those after
// it are still null, so a table whose `Load` returned false must not be used. FrameTarget keeps a
// reference to its table and deletes its GL objects through it in its destructor, so the table has
// to outlive such users.
struct Gl {
// The list carries each name twice because the typedefs are in capitals and the preprocessor
// cannot change case: X(BindBuffer, BINDBUFFER) becomes `PFNGLBINDBUFFERPROC BindBuffer =
// nullptr;`. A new function needs just one more list line with both spellings. An upper-case name
// without a matching typedef fails to compile, while the first name is only looked up when `Load`
// runs.
#define CRYPT_GL_MEMBER(name, upper) PFNGL##upper##PROC name = nullptr;
  // Expands to one member per entry, in the same order in which `Load` looks them up. The helper
  // macro is undefined right after so that it does not leak into files including this header,
  // whereas CRYPT_GL_FUNCTIONS stays defined because `Load` expands it again.
  CRYPT_GL_FUNCTIONS(CRYPT_GL_MEMBER)
#undef CRYPT_GL_MEMBER

  // Fills the table from the current context; false with the first missing name in `error`.
  bool Load(std::string& error);
};

}  // namespace engine
