// Depth only, from a shadow-casting spot light; the instance layout is the scene's.
#include "engine/render/ShaderSource.h"

namespace engine {

namespace {

constexpr std::string_view kVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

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
