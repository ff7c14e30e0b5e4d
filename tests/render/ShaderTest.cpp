/*
 * Compiles every shader the engine lists, once in each GLSL dialect. The desktop dialect goes
 * through the driver of a hidden window. The ES dialect goes to an external validator when the
 * build found one, and otherwise to an ES 3.0 context, with a skip if neither is available.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Window.h"
#include "tests/render/RenderTestUtil.h"

namespace engine::testing {
namespace {

TEST(Shaders, DesktopDialectCompilesOnTheDriver) {
  CRYPT_REQUIRE_DISPLAY();
  WindowSpec request;
  request.hidden = true;
  std::string error;
  auto window = Window::Open(request, error);
  ASSERT_TRUE(window) << error;
  for (const ShaderSource& source : AllShaders()) {
    // The program uses the window's GL functions, so it lives inside the loop and is gone before
    // the window closes.
    ShaderProgram program(window->gl());
    EXPECT_TRUE(program.Build(source, GlslDialect::Desktop, error)) << error;
  }
}

// The reference compiler, where installed; else a driver that makes ES 3.0 contexts.
TEST(Shaders, EsDialectCompiles) {
  const std::string validator = CRYPT_GLSLANG_VALIDATOR;
  // CMake stores a value ending in NOTFOUND when its search fails, so that counts as no validator,
  // like an empty path.
  if (!validator.empty() && validator.find("NOTFOUND") == std::string::npos) {
    const auto dir = TempDir("crypt-glsl");
    for (const ShaderSource& source : AllShaders())
      for (const auto& [stage, name] : {std::pair{ShaderStage::Vertex, "vert"}, {ShaderStage::Fragment, "frag"}}) {
        const auto file = dir / (std::string(source.name) + "." + name);
        const auto log = dir / "log.txt";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the validator reads it.
        std::ofstream(file) << ComposeShader(GlslDialect::Es, stage, stage == ShaderStage::Vertex ? source.vertex : source.fragment);
        const std::string command = validator + " -S " + name + " " + file.string() + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ostringstream output;
        output << std::ifstream(log).rdbuf();
        EXPECT_EQ(status, 0) << source.name << " " << name << ":\n" << output.str();
      }
    std::filesystem::remove_all(dir);
    return;
  }
  CRYPT_REQUIRE_DISPLAY();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  // SDL applies these attributes when a window and context are created, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "neither glslangValidator nor an OpenGL ES 3.0 driver to check the ES dialect with";
  }
  {
    // This inner scope destroys the programs and the function table while the context still
    // exists; it is deleted just after.
    Gl gl;
    std::string error;
    ASSERT_TRUE(gl.Load(error)) << error;
    for (const ShaderSource& source : AllShaders()) {
      ShaderProgram program(gl);
      EXPECT_TRUE(program.Build(source, GlslDialect::Es, error)) << error;
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::testing
