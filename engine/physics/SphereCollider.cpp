/*
 * Sizes a sphere from its radius and the object's world scale, and uses that same shape for its
 * triangles, so both follow the current Transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeTriangles.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Absolute values keep mirrored scales from giving a negative radius: 0.5 at scale (1, -3, 2)
  // becomes 1.5.
  shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  return shape;
}

void SphereCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendShapeTriangles(Shape(), WorldCenter(), WorldRotation(), vertices, indices);
}

CRYPT_REGISTER_TYPE(SphereCollider) {
  t.Base<Collider>();
  t.Field("radius", &SphereCollider::radius).Range(0, 1e6);
}

}  // namespace engine
