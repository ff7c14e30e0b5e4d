#pragma once
// A linked GLSL program built from one ShaderSource in one dialect.
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/ShaderSource.h"

namespace engine {

class ShaderProgram {
 public:
  explicit ShaderProgram(const Gl& gl) : gl_(gl) {}
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links, with `defines` before each stage's body; false with the driver's
  // log, naming the program and stage.
  bool Build(const ShaderSource& source, GlslDialect dialect, std::string& error, std::string_view defines = {});

  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

 private:
  GLuint Compile(GLenum stage, const std::string& text, const std::string& what, std::string& error);

  const Gl& gl_;
  GLuint program_ = 0;
};

}  // namespace engine
