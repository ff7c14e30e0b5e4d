// Depth only, from a shadow-casting spot light.
#include "engine/render/ShaderSource.h"

namespace engine {

namespace {

constexpr std::string_view kVertex = R"glsl(
uniform mat4 uViewProjection;

void main() {
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)glsl";

constexpr std::string_view kFragment = R"glsl(
void main() {}
)glsl";

}  // namespace

const ShaderSource& ShadowShader() {
  static const ShaderSource source{"shadow", kVertex, kFragment};
  return source;
}

}  // namespace engine
