#pragma once
// The built-in shapes a MeshRenderer draws and their geometry. Every shape is unit-sized
// and centred on its object, so the Transform's scale is its size in metres:
//   box       1 x 1 x 1
//   plane     1 x 1 in X and Z, facing +Y, one-sided
//   sphere    diameter 1
//   capsule   diameter 1, height 2 along Y (hemispherical ends)
//   cylinder  diameter 1, height 2 along Y, capped
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

enum class MeshShape { Box, Plane, Sphere, Capsule, Cylinder };
inline constexpr int kMeshShapeCount = 5;

template <> struct EnumNames<MeshShape> {
  static constexpr std::pair<const char*, int> values[] = {
      {"box", 0}, {"plane", 1}, {"sphere", 2}, {"capsule", 3}, {"cylinder", 4}};
};

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Triangles wound counter-clockwise about their outward normal (right-hand rule on the
// coordinates); the renderer accounts for the left-handed world when it culls.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  // Of the sphere about the origin that holds every vertex.
  float boundingRadius = 0;
};

MeshData BuildMesh(MeshShape shape);

}  // namespace engine
