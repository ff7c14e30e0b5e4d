/*
 * Writes the attribute table as GLSL text: entry 0 gives "layout(location = 0) in vec3
 * aPosition;", so table order fixes the locations.
 */
#include "engine/render/VertexLayout.h"

namespace engine {

std::string VertexInputDeclarations() {
  std::string text;
  for (size_t i = 0; i < kVertexAttributes.size(); ++i) {
    const VertexAttribute& a = kVertexAttributes[i];
    text += "layout(location = " + std::to_string(i) + ") in vec" + std::to_string(a.components) + " " + a.name + ";\n";
  }
  return text;
}

}  // namespace engine
