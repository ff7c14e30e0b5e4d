#include "engine/render/ShaderSource.h"

#include "engine/render/VertexLayout.h"

namespace engine {

const char* GlslVersionLine(GlslDialect dialect) {
  return dialect == GlslDialect::Es ? "#version 300 es\n" : "#version 330 core\n";
}

std::string ComposeShader(GlslDialect dialect, ShaderStage stage, std::string_view body, std::string_view defines) {
  std::string text = GlslVersionLine(dialect);
  if (dialect == GlslDialect::Es) {
    // Fragment shaders have no default float precision in ES; world positions and fog
    // distances need highp on both stages.
    text += "precision highp float;\nprecision highp int;\n";
    if (stage == ShaderStage::Fragment) text += "precision mediump sampler2DArray;\nprecision highp sampler2DShadow;\n";
  }
  text += defines;
  // Every program reads the same vertex inputs, declared from the one table.
  if (stage == ShaderStage::Vertex) text += VertexInputDeclarations();
  text += "#line 1\n";
  text += body;
  return text;
}

std::vector<ShaderSource> AllShaders() { return {SceneShader(), ShadowShader()}; }

}  // namespace engine
