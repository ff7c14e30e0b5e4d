#pragma once
// Collider shapes as world-space triangles, for the navmesh builder. Triangles wind
// counter-clockwise seen from outside.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// `shape` placed with its centre at `center`, turned by `rotation`.
void AppendShapeTriangles(const ColliderShape& shape, const Vec3& center, const Quat& rotation,
                          std::vector<Vec3>& vertices, std::vector<int>& indices);

}  // namespace engine
