#pragma once
// The geometry of a collider in world units (its object's scale applied), in the collider's
// own frame: origin at its centre, axes those of its object.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
  enum class Kind { None, Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::None;
  Vec3 halfExtents{0};  // box
  float radius = 0;     // sphere, capsule
  float height = 0;     // capsule, end to end
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  // Mesh: the collider's own lists; vertices are multiplied by `scale`.
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
  Vec3 scale{1};

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace engine
