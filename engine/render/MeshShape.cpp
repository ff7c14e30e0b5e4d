#include "engine/render/MeshShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

// Adds the triangle (a, b, c), swapping two corners when needed so that it winds
// counter-clockwise about `outward`.
void AddTriangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c, const Vec3& outward) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

uint16_t AddVertex(MeshData& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// A quad of four corners given in order around its edge, facing `normal`.
void AddQuad(MeshData& m, const Vec3 (&c)[4], const Vec3& normal) {
  const uint16_t i0 = AddVertex(m, c[0], normal, {0, 0});
  const uint16_t i1 = AddVertex(m, c[1], normal, {1, 0});
  const uint16_t i2 = AddVertex(m, c[2], normal, {1, 1});
  const uint16_t i3 = AddVertex(m, c[3], normal, {0, 1});
  AddTriangle(m, i0, i1, i2, normal);
  AddTriangle(m, i0, i2, i3, normal);
}

MeshData Box() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n(0);
      n[axis] = side;
      // Two axes spanning the face; u runs along the first, v along the second.
      const Vec3 u = axis == 1 ? Vec3(1, 0, 0) : Vec3(axis == 0 ? 0 : 1, 0, axis == 0 ? 1 : 0);
      const Vec3 v = axis == 1 ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
      const Vec3 centre = n * 0.5f;
      const Vec3 corners[4] = {centre - u * 0.5f - v * 0.5f, centre + u * 0.5f - v * 0.5f,
                               centre + u * 0.5f + v * 0.5f, centre - u * 0.5f + v * 0.5f};
      AddQuad(m, corners, n);
    }
  return m;
}

MeshData Plane() {
  MeshData m;
  const Vec3 corners[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  AddQuad(m, corners, axis::Up);
  return m;
}

// A surface of revolution about Y: `profile` gives each ring's radius, height and normal
// (radial, vertical), from the bottom ring to the top one.
template <class Profile>
MeshData Revolve(int rings, int segments, Profile profile) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const auto [radius, y, normal2] = profile(r);  // normal2: (radial, vertical)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 dir(std::sin(a), 0, std::cos(a));
      const Vec3 n = glm::normalize(dir * normal2.x + axis::Up * normal2.y);
      AddVertex(m, dir * radius + axis::Up * y, n,
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const int stride = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto i0 = static_cast<uint16_t>(r * stride + s), i1 = static_cast<uint16_t>(i0 + 1);
      const auto i2 = static_cast<uint16_t>(i0 + stride), i3 = static_cast<uint16_t>(i2 + 1);
      const Vec3 outward = m.vertices[i0].normal + m.vertices[i1].normal + m.vertices[i2].normal + m.vertices[i3].normal;
      // Triangles that collapse at a pole are left out.
      if (glm::distance(m.vertices[i0].position, m.vertices[i1].position) > 1e-5f) AddTriangle(m, i0, i1, i3, outward);
      if (glm::distance(m.vertices[i2].position, m.vertices[i3].position) > 1e-5f) AddTriangle(m, i0, i3, i2, outward);
    }
  return m;
}

struct Ring {
  float radius, y;
  Vec2 normal;
};

MeshData Sphere() {
  constexpr int rings = 16;
  return Revolve(rings, 24, [](int r) {
    const float phi = kPi * static_cast<float>(r) / rings - kPi / 2;  // -90..90 degrees
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}};
  });
}

MeshData Capsule() {
  // Two hemispheres of `half` rings each, joined by the straight side between rings half
  // and half + 1.
  constexpr int half = 8;
  return Revolve(2 * half + 1, 24, [](int r) {
    const bool top = r > half;
    const int k = top ? r - 1 : r;
    const float phi = kPi / 2 * static_cast<float>(k) / half - kPi / 2;
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi) + (top ? 0.5f : -0.5f), {std::cos(phi), std::sin(phi)}};
  });
}

MeshData Cylinder() {
  constexpr int segments = 24;
  MeshData m = Revolve(1, segments, [](int r) { return Ring{0.5f, r == 0 ? -1.0f : 1.0f, {1, 0}}; });
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 n = axis::Up * side;
    const uint16_t centre = AddVertex(m, n, n, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / segments, a1 = 2 * kPi * static_cast<float>(s + 1) / segments;
      const Vec3 p0(0.5f * std::sin(a0), side, 0.5f * std::cos(a0)), p1(0.5f * std::sin(a1), side, 0.5f * std::cos(a1));
      const uint16_t i0 = AddVertex(m, p0, n, {0.5f + p0.x, 0.5f + p0.z});
      const uint16_t i1 = AddVertex(m, p1, n, {0.5f + p1.x, 0.5f + p1.z});
      AddTriangle(m, centre, i0, i1, n);
    }
  }
  return m;
}

}  // namespace

MeshData BuildMesh(MeshShape shape) {
  MeshData m;
  switch (shape) {
    case MeshShape::Box: m = Box(); break;
    case MeshShape::Plane: m = Plane(); break;
    case MeshShape::Sphere: m = Sphere(); break;
    case MeshShape::Capsule: m = Capsule(); break;
    case MeshShape::Cylinder: m = Cylinder(); break;
  }
  for (const MeshVertex& v : m.vertices) m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
  return m;
}

}  // namespace engine
