#pragma once
// One frame's drawing, worked out on the CPU from a world: the camera's matrices, the
// lights in view (flicker applied), and the visible mesh instances sorted into batches
// that share a shape and a set of at most eight lights (those that reach them), so a level of a few hundred
// boxes costs a few dozen instanced draws. Headless: it needs no GL.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"
#include "engine/render/VertexLayout.h"

namespace engine {

class World;

inline constexpr int kMaxLightsPerDraw = 8;

struct ViewLight {
  Vec3 position;
  float range;
  Vec3 color;  // linear, times the intensity
  float cosInner;
  Vec3 direction;
  float cosOuter;  // -2 for a point light: every direction is inside the cone
  bool spot;
  bool castShadows;
  float halfAngle;  // degrees, spot lights
};

struct DrawBatch {
  MeshShape mesh;
  int first;  // into RenderView::instances
  int count;
  std::array<int, kMaxLightsPerDraw> lights;  // into RenderView::lights
  int lightCount;
};

struct RenderView {
  bool hasCamera = false;
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 cameraPosition{0};
  Vec3 ambient{0};   // linear
  Vec3 fogColor{0};  // linear
  float fogDensity = 0;
  Vec3 clearColor{0};  // as displayed (sRGB): the fog at infinity
  // The player's gamma: every pixel of the scene, sky included, is raised to 1 / gamma.
  float gamma = 1;
  std::vector<ViewLight> lights;
  std::vector<MeshInstance> instances;
  std::vector<DrawBatch> batches;
  // The spot light whose shadow map is drawn this frame (-1: none), its view-projection,
  // and the batches of instances that cast into it (after the visible ones).
  int shadowLight = -1;
  Mat4 shadowViewProjection{1};
  std::vector<DrawBatch> shadowBatches;
};

// Fills `out` (its buffers are reused) for a view of width / height `aspect`, giving each
// object at most `lightsPerDraw` lights (the quality tier's).
void BuildRenderView(World& world, float aspect, RenderView& out, int lightsPerDraw = kMaxLightsPerDraw);

}  // namespace engine
