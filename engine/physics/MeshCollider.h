#pragma once
// A static triangle mesh given in the level: `vertices` in the object's space and three
// `indices` per triangle. It never moves under physics: on a rigid body's object it still
// only follows its Transform. The lists are read when the collider is enabled or its
// object's scale changes.
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  ColliderShape Shape() const override;
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace engine
