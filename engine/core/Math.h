#pragma once
// Space: +X right, +Y up, +Z forward; metres, seconds, degrees at the API.
// Ordinary quaternion maths then gives the game's conventions: a positive turn about Y
// turns forward towards right, a positive angle about X pitches the view down.
// Euler angles are applied Z, then X, then Y (q = qY * qX * qZ) and read back in [0, 360).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace axis

inline Quat Identity() { return Quat(1, 0, 0, 0); }

// Rotation of `degrees` about a (normalised) axis.
Quat AngleAxis(float degrees, const Vec3& axis);

// Euler degrees (x pitch, y yaw, z roll) to a rotation, applied Z, X, Y.
Quat FromEuler(const Vec3& degrees);
// The inverse of FromEuler, each angle in [0, 360).
Vec3 ToEuler(const Quat& q);

// Forward along `forward`, up as close as possible to `up`; identity for a zero direction.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::Up);

// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

// Steps from `from` towards `to` by at most `maxDegrees`. The angle counts as 0 when the
// absolute dot product exceeds 0.999999; the step is an unclamped spherical interpolation.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Spherical interpolation along the shorter arc; t is not clamped.
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
// As above with t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);

// Angle in degrees between two directions, 0 for a degenerate pair.
float AngleBetween(const Vec3& a, const Vec3& b);

// Moves `current` towards `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

float Clamp01(float v);
float Repeat(float t, float length);

}  // namespace engine
