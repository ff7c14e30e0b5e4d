#pragma once
// GLSL is written once, in the subset that OpenGL 3.3 core and OpenGL ES 3.0 share, and
// given its version line (and, for ES, default precisions) when it is compiled.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class GlslDialect { Desktop, Es };
enum class ShaderStage { Vertex, Fragment };

#if defined(CRYPT_GLES)
inline constexpr GlslDialect kNativeDialect = GlslDialect::Es;
#else
inline constexpr GlslDialect kNativeDialect = GlslDialect::Desktop;
#endif

// "#version 330 core" or "#version 300 es".
const char* GlslVersionLine(GlslDialect dialect);

// The complete text of one stage: the version line, precisions for ES, `defines` (whole
// "#define" lines), the vertex inputs (VertexLayout.h) for a vertex stage, then `body`.
std::string ComposeShader(GlslDialect dialect, ShaderStage stage, std::string_view body,
                          std::string_view defines = {});

// The scene program's cheaper variant, for the lowest tier: each surface sampled once, on
// the plane it faces most, and one filtered tap of the shadow map.
inline constexpr std::string_view kCheapShading = "#define CHEAP_SHADING\n";

struct ShaderSource {
  const char* name;
  std::string_view vertex;
  std::string_view fragment;
};

// Every program the renderer builds.
const ShaderSource& SceneShader();
const ShaderSource& ShadowShader();
std::vector<ShaderSource> AllShaders();

}  // namespace engine
