/*
 * Turns a shader's two stage texts into a linked OpenGL program and owns it until destruction.
 * Build compiles the vertex stage, then the fragment stage, and links them; the first step to fail
 * puts the driver's log in `error` and deletes what was made so far.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <vector>

namespace engine {

ShaderProgram::~ShaderProgram() {
  if (program_) gl_.DeleteProgram(program_);
}

// Returns a shader the caller must delete, or 0 with `error` set.
GLuint ShaderProgram::Compile(GLenum stage, const std::string& text, const std::string& what, std::string& error) {
  const GLuint shader = gl_.CreateShader(stage);
  const char* source = text.c_str();
  gl_.ShaderSource(shader, 1, &source, nullptr);
  gl_.CompileShader(shader);
  GLint ok = 0;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a valid string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = what + " does not compile: " + log.data();
    gl_.DeleteShader(shader);
    return 0;
  }
  return shader;
}

bool ShaderProgram::Build(const ShaderSource& source, GlslDialect dialect, std::string& error, std::string_view defines) {
  const std::string name = std::string("the ") + source.name + " shader";
  const GLuint vertex =
      Compile(GL_VERTEX_SHADER, ComposeShader(dialect, ShaderStage::Vertex, source.vertex, defines), name + "'s vertex stage", error);
  if (!vertex) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, ComposeShader(dialect, ShaderStage::Fragment, source.fragment, defines),
                                  name + "'s fragment stage", error);
  if (!fragment) {
    gl_.DeleteShader(vertex);
    return false;
  }
  const GLuint program = gl_.CreateProgram();
  gl_.AttachShader(program, vertex);
  gl_.AttachShader(program, fragment);
  gl_.LinkProgram(program);
  // A shader attached to a program is only marked here; OpenGL frees it along with the program.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint ok = 0;
  gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl_.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    gl_.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = name + " does not link: " + log.data();
    gl_.DeleteProgram(program);
    return false;
  }
  // Replaced only after a successful link, so a failed rebuild leaves the earlier program in
  // place. Uniform locations taken from the earlier program must be looked up again.
  if (program_) gl_.DeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace engine
