/*
 * Derives a world-unit box from the size field and the object's scale, and builds the triangle
 * output from that same shape, so the two agree.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapeTriangles.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // Taking the absolute value keeps a mirrored scale from giving negative extents: size 2 at scale
  // -3 gives 3.
  shape.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
  return shape;
}

void BoxCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendShapeTriangles(Shape(), WorldCenter(), WorldRotation(), vertices, indices);
}

CRYPT_REGISTER_TYPE(BoxCollider) {
  t.Base<Collider>();
  t.Field("size", &BoxCollider::size);
  t.Rule([](const BoxCollider& box, LintReport& r) {
    if (box.size.x < 0 || box.size.y < 0 || box.size.z < 0) r.Add("size", "a box cannot have a negative size");
  });
}

}  // namespace engine
