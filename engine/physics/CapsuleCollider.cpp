/*
 * Works out a capsule in world units from its fields and the object's scale, and builds the
 * triangle output from that same shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeTriangles.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  // Keeps the subscripts into s valid whatever value direction holds.
  const int axis = std::clamp(direction, 0, 2);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  // The remainders pick the two axes across: axis 1 gives 2 and 0, so radius 0.5 at scale (2, 1,
  // 3) becomes 1.5.
  shape.radius = std::abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  shape.height = std::abs(height) * s[axis];
  return shape;
}

void CapsuleCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendShapeTriangles(Shape(), WorldCenter(), WorldRotation(), vertices, indices);
}

CRYPT_REGISTER_TYPE(CapsuleCollider) {
  t.Base<Collider>();
  t.Field("radius", &CapsuleCollider::radius).Range(0, 1e6);
  t.Field("height", &CapsuleCollider::height).Range(0, 1e6);
  t.Field("direction", &CapsuleCollider::direction).Range(0, 2);
}

}  // namespace engine
