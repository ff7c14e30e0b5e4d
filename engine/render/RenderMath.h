#pragma once
// The one place that knows OpenGL's clip space: views look down -Z in a right-handed
// eye space, while the world is +Z forward, so every view matrix flips Z.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// The view from a pose (no scale).
Mat4 ViewFromPose(const Vec3& position, const Quat& rotation);
// `fovDegrees` is vertical; depth maps to [-1, 1] as GL expects.
Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);

// The six planes of a view-projection's frustum, for sphere tests.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& viewProjection);
  bool Intersects(const Vec3& centre, float radius) const;
};

// Colours are picked in sRGB; light is added up in linear space.
Vec3 ToLinear(const Color& c);
Vec3 ToLinear(const Vec3& srgb);
Vec3 ToSrgb(const Vec3& linear);

}  // namespace engine
