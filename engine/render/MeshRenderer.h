#pragma once
// Draws one of the built-in shapes at its object's Transform (the scale is the size), in a
// material set inline: colour, emission, and a procedural surface tiled in world space
// (repeats per metre, the same density on every face whatever the size) or over the
// shape's own UVs.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/MeshShape.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshShape mesh = MeshShape::Box;
  // sRGB, as picked; alpha is not used.
  Color color{1, 1, 1, 1};
  // Light of its own, sRGB, times the strength; unaffected by the lights around it.
  Color emissive{0, 0, 0, 1};
  float emissiveStrength = 1;
  SurfaceTexture texture = SurfaceTexture::None;
  // Texture repeats per metre with worldTiling, else per unit of the shape's UVs.
  float tiling = 1;
  bool worldTiling = true;
  // Whether it blocks a shadow-casting light.
  bool castShadows = true;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
