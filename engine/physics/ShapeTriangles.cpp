/*
 * Turns a collider shape into triangles and appends them to the caller's lists, keeping what is
 * already there. The switch at the end picks a builder by kind, and a sphere goes through the
 * capsule builder with no cylinder. Each builder notes the vertex count before it adds any, and
 * offsets its indices by that.
 */
#include "engine/physics/ShapeTriangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 12;    // around the axis
constexpr int kCapRings = 4;     // from a pole to the equator

void AppendBox(const Vec3& half, const Vec3& center, const Quat& rotation, std::vector<Vec3>& vertices,
               std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  // Bits 0, 1 and 2 of the corner number choose the positive side in x, y and z, so corner 5 is
  // (+x, -y, +z). The faces below rely on this numbering.
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    vertices.push_back(center + rotation * corner);
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
      const int c = side ? bit : 0;
      std::array<int, 4> quad{c, c | u, c | u | v, c | v};
      // The +x face is corners 1, 3, 7, 5, counter-clockwise from outside. The -x face would come
      // out as 0, 2, 6, 4, which faces inward, so swapping two corners gives 0, 4, 6, 2.
      if (!side) std::swap(quad[1], quad[3]);
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + quad[static_cast<size_t>(k)]);
    }
  }
}

// A capsule along local `axis`: two hemispheres `halfLength` from the centre, joined by a
// cylinder; a sphere when halfLength is 0.
void AppendCapsule(float radius, float halfLength, int axis, const Vec3& center, const Quat& rotation,
                   std::vector<Vec3>& vertices, std::vector<int>& indices) {
  // Local frame: `a` along the capsule, `b` and `c` across it, right-handed.
  Vec3 a(0), b(0), c(0);
  a[axis] = 1;
  b[(axis + 1) % 3] = 1;
  c[(axis + 2) % 3] = 1;
  const int base = static_cast<int>(vertices.size());
  // Rings from the bottom pole to the top pole; each hemisphere keeps its own equator ring.
  std::vector<std::pair<float, float>> rings;  // (offset along a, ring radius)
  for (int i = 0; i <= kCapRings; ++i) {
    const float t = -0.5f * glm::pi<float>() + 0.5f * glm::pi<float>() * static_cast<float>(i) / kCapRings;
    rings.emplace_back(-halfLength + radius * std::sin(t), radius * std::cos(t));
  }
  // The second equator ring starts the upper hemisphere, and the band between the two equators is
  // the cylinder. At halfLength 0 they coincide and that band has no area.
  for (int i = 0; i <= kCapRings; ++i) {
    const float t = 0.5f * glm::pi<float>() * static_cast<float>(i) / kCapRings;
    rings.emplace_back(halfLength + radius * std::sin(t), radius * std::cos(t));
  }
  for (const auto& [along, r] : rings)
    for (int s = 0; s < kSegments; ++s) {
      const float phi = 2 * glm::pi<float>() * static_cast<float>(s) / kSegments;
      vertices.push_back(center + rotation * (a * along + b * (r * std::cos(phi)) + c * (r * std::sin(phi))));
    }
  // Ten rings make nine bands of 12 quads, 216 triangles in all. Pole rings shrink to practically
  // a point, so one triangle of each quad there is degenerate. The corner order depends on the
  // right-handed frame and on rings running upwards along the axis.
  for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (int s = 0; s < kSegments; ++s) {
      const int lo = base + static_cast<int>(ring) * kSegments, hi = lo + kSegments;
      // Wraps the last segment back to the first, closing the ring.
      const int s1 = (s + 1) % kSegments;
      indices.insert(indices.end(), {lo + s, hi + s1, hi + s, lo + s, lo + s1, hi + s1});
    }
}

void AppendMesh(const ColliderShape& shape, const Vec3& center, const Quat& rotation, std::vector<Vec3>& vertices,
                std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  for (const Vec3& v : *shape.vertices) vertices.push_back(center + rotation * (v * shape.scale));
  for (int i : *shape.indices) indices.push_back(base + i);
}

}  // namespace

void AppendShapeTriangles(const ColliderShape& shape, const Vec3& center, const Quat& rotation,
                          std::vector<Vec3>& vertices, std::vector<int>& indices) {
  switch (shape.kind) {
    case ColliderShape::Kind::None:
      break;
    case ColliderShape::Kind::Box:
      AppendBox(shape.halfExtents, center, rotation, vertices, indices);
      break;
    case ColliderShape::Kind::Sphere:
      AppendCapsule(shape.radius, 0, 1, center, rotation, vertices, indices);
      break;
    case ColliderShape::Kind::Capsule:
      // Height includes both caps: height 2 and radius 0.5 give a half length of 0.5. A height
      // below the diameter is clamped to 0, leaving a sphere.
      AppendCapsule(shape.radius, std::max(0.0f, shape.height * 0.5f - shape.radius), shape.axis, center, rotation,
                    vertices, indices);
      break;
    case ColliderShape::Kind::Mesh:
      if (shape.vertices && shape.indices) AppendMesh(shape, center, rotation, vertices, indices);
      break;
  }
}

}  // namespace engine
