#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, axis); }

Quat FromEuler(const Vec3& d) {
  return AngleAxis(d.y, axis::Up) * AngleAxis(d.x, axis::Right) * AngleAxis(d.z, axis::Forward);
}

namespace {

float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a == 0) return 0.0f;  // no negative zero in read-backs
  if (a < 0) a += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  return a >= 360.0f ? 0.0f : a;
}

}  // namespace

Vec3 ToEuler(const Quat& q) {
  // Rotation matrix of q = Ry * Rx * Rz; m[col][row] in glm.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Row 1, column 2 (m[2][1]) is -sin(x).
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x, y, z;
  if (std::abs(sx) < 0.9999995f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll and yaw share one axis; keep it all in yaw.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Identity();
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: any right axis perpendicular to forward will do.
    r = glm::cross(std::abs(f.z) < 0.9f ? axis::Forward : axis::Right, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(const Quat& a, const Quat& b) {
  const float c = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return c > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(c) * kRad2Deg;
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
  Quat to = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0) {
    to = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.0f - 1e-6f) return glm::normalize(a * (1 - t) + to * t);
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1 - t) * theta) / s) + to * (std::sin(t * theta) / s));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  return t >= 1.0f ? to : SlerpUnclamped(from, to, t);
}

float AngleBetween(const Vec3& a, const Vec3& b) {
  const double d = std::sqrt(double(glm::dot(a, a)) * double(glm::dot(b, b)));
  if (d < 1e-15) return 0.0f;
  const double c = std::clamp(double(glm::dot(a, b)) / d, -1.0, 1.0);
  return static_cast<float>(std::acos(c)) * kRad2Deg;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Repeat(float t, float length) { return t - std::floor(t / length) * length; }

}  // namespace engine
