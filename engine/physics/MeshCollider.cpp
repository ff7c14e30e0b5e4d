/*
 * Presents the collider's triangle lists as a shape without copying them, and reports index lists
 * that leave a triangle incomplete or point outside the vertices.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeTriangles.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  // Only the addresses are kept, so the shape must not outlive this collider, and comparing two
  // shapes won't reveal a list edited in place.
  shape.vertices = &vertices;
  shape.indices = &indices;
  shape.scale = transform().lossyScale();
  return shape;
}

void MeshCollider::AppendTriangles(std::vector<Vec3>& outVertices, std::vector<int>& outIndices) const {
  AppendShapeTriangles(Shape(), WorldCenter(), WorldRotation(), outVertices, outIndices);
}

CRYPT_REGISTER_TYPE(MeshCollider) {
  t.Base<Collider>();
  t.Field("vertices", &MeshCollider::vertices);
  t.Field("indices", &MeshCollider::indices);
  t.Rule([](const MeshCollider& mesh, LintReport& r) {
    if (mesh.indices.size() % 3 != 0) r.Add("indices", "the indices must come three to a triangle");
    const int count = static_cast<int>(mesh.vertices.size());
    // With four vertices, indices 0 to 3 pass; with none, any index is reported.
    if (std::any_of(mesh.indices.begin(), mesh.indices.end(), [&](int i) { return i < 0 || i >= count; }))
      r.Add("indices", "an index names no vertex (there are " + std::to_string(count) + ")");
  });
}

}  // namespace engine
