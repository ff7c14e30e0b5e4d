#include "engine/core/ExactPose.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Offsets tried on a coordinate, nearest first. The searches below reach at most two of
// them either way, so a pose that cannot read back exactly costs a few thousand
// read-backs and no more.
constexpr int kSteps[] = {0, -1, 1, -2, 2};

// Calls `attempt` with every combination of the first 2 * reach + 1 offsets of kSteps,
// one per coordinate, until it returns true; false when none did.
template <size_t N, class Attempt> bool AnyOffset(size_t reach, const Attempt& attempt) {
  const size_t count = 2 * reach + 1;
  std::array<size_t, N> at{};
  for (;;) {
    std::array<int, N> offset;
    for (size_t i = 0; i < N; ++i) offset[i] = kSteps[at[i]];
    if (attempt(offset)) return true;
    size_t i = 0;
    while (i < N && ++at[i] == count) at[i++] = 0;
    if (i == N) return false;
  }
}

bool SameBits(const Vec3& a, const Vec3& b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// `v` moved by `halves` half float steps, in double: the values that round to `v` lie
// within half a step of it, so these targets spread over that cell and just past it.
double Spread(float v, int halves) {
  if (halves == 0) return v;
  const float gap = std::nextafter(std::abs(v), std::numeric_limits<float>::infinity()) - std::abs(v);
  return v + halves * (static_cast<double>(gap) / 2);
}

// The next float above or below `v`, or `v` itself, by the sign of `direction`.
float Nudge(float v, int direction) {
  if (direction == 0) return v;
  return std::nextafter(v, direction > 0 ? std::numeric_limits<float>::infinity()
                                         : -std::numeric_limits<float>::infinity());
}

// FromEuler in double, in the same order: Z, then X, then Y.
glm::dquat EulerRotation(const glm::dvec3& degrees) {
  const auto turn = [](double angle, const glm::dvec3& axis) { return glm::angleAxis(glm::radians(angle), axis); };
  return turn(degrees.y, {0, 1, 0}) * turn(degrees.x, {1, 0, 0}) * turn(degrees.z, {0, 0, 1});
}

}  // namespace

void SetPositionExact(Transform& t, const Vec3& worldPosition) {
  t.SetPosition(worldPosition);
  const Transform* parent = t.parent();
  if (!parent || SameBits(t.position(), worldPosition)) return;
  const glm::dmat4 toLocal = glm::inverse(glm::dmat4(parent->localToWorldMatrix()));
  // The local position is solved in double for targets spread over the world value's
  // float cell, then each local coordinate is nudged a float step either way: the spread
  // finds it where local floats are finer than the world's (a child near a parent far
  // from the origin), the nudge where they are coarser (under a large scale).
  const bool found = AnyOffset<3>(2, [&](const std::array<int, 3>& spread) {
    const glm::dvec3 target(Spread(worldPosition.x, spread[0]), Spread(worldPosition.y, spread[1]),
                            Spread(worldPosition.z, spread[2]));
    const Vec3 solved(glm::dvec3(toLocal * glm::dvec4(target, 1)));
    return AnyOffset<3>(1, [&](const std::array<int, 3>& nudge) {
      const Vec3 local(Nudge(solved.x, nudge[0]), Nudge(solved.y, nudge[1]), Nudge(solved.z, nudge[2]));
      if (!Finite(local)) return false;
      t.SetLocalPosition(local);
      return SameBits(t.position(), worldPosition);
    });
  });
  if (!found) t.SetPosition(worldPosition);
}

void SetEulerAnglesExact(Transform& t, const Vec3& degrees) {
  t.SetEulerAngles(degrees);
  if (SameBits(t.eulerAngles(), degrees)) return;
  const glm::dquat toLocal = t.parent() ? glm::inverse(glm::dquat(t.parent()->rotation())) : glm::dquat(1, 0, 0, 0);
  // Every quaternion component is stepped by 2^-24, about a float step of the largest
  // one: a small component's own float step is too fine to move the angles at all.
  constexpr double kQuaternionStep = 1.0 / (1 << 24);
  const bool found = AnyOffset<3>(1, [&](const std::array<int, 3>& spread) {
    const glm::dvec3 angles(Spread(degrees.x, spread[0]), Spread(degrees.y, spread[1]), Spread(degrees.z, spread[2]));
    const glm::dquat solved = glm::normalize(toLocal * EulerRotation(angles));
    return AnyOffset<4>(1, [&](const std::array<int, 4>& step) {
      t.SetLocalRotation(Quat(static_cast<float>(solved.w + step[0] * kQuaternionStep),
                              static_cast<float>(solved.x + step[1] * kQuaternionStep),
                              static_cast<float>(solved.y + step[2] * kQuaternionStep),
                              static_cast<float>(solved.z + step[3] * kQuaternionStep)));
      return SameBits(t.eulerAngles(), degrees);
    });
  });
  if (!found) t.SetEulerAngles(degrees);
}

}  // namespace engine
