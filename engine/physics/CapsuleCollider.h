#pragma once
// A capsule along one of the object's axes (`direction` 0 x, 1 y, 2 z): `height` from end to
// end, hemispheres of `radius`. The scale along the axis stretches the height, the larger of
// the other two the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  ColliderShape Shape() const override;
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace engine
