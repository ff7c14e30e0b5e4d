/*
 * Builds view and projection matrices, tests bounding spheres against a frustum's planes and
 * converts colours between sRGB and linear light.
 */
#include "engine/render/RenderMath.h"

#include <cmath>

namespace engine {

Mat4 ViewFromPose(const Vec3& position, const Quat& rotation) {
  const Mat4 pose = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  // The flip applies after the inverse, so a point 5 m ahead of the pose, at +5 in its own space,
  // ends at -5.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
  return glm::perspective(fovDegrees * kDeg2Rad, aspect, nearClip, farClip);
}

Frustum::Frustum(const Mat4& m) {
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  const Vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // Dividing by the normal's length turns each plane's result into a true distance, which
  // Intersects can compare with a radius.
  for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(Vec3(raw[i]));
}

bool Frustum::Intersects(const Vec3& centre, float radius) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

Vec3 ToLinear(const Vec3& srgb) { return glm::pow(glm::max(srgb, Vec3(0)), Vec3(2.2f)); }
Vec3 ToLinear(const Color& c) { return ToLinear(Vec3(c.r, c.g, c.b)); }
Vec3 ToSrgb(const Vec3& linear) { return glm::pow(glm::max(linear, Vec3(0)), Vec3(1 / 2.2f)); }

}  // namespace engine
