#include "engine/anim/LookAt.h"

#include <algorithm>

namespace engine {

float MaxLookAngle(float clamp) { return clamp > 0 ? std::min(90.0f / clamp, 180.0f) : 180.0f; }

Quat TurnTowards(const Quat& animated, const Vec3& eye, const Vec3& target, float amount, float maxDegrees) {
  const Vec3 forward = animated * axis::Forward;
  const Vec3 toTarget = target - eye;
  const float angle = AngleBetween(forward, toTarget);
  if (glm::length(toTarget) < 1e-6f || angle < 1e-4f) return animated;
  Vec3 about = glm::cross(forward, toTarget);
  // Straight behind: any axis square to forward would do; the head's own up turns it as a neck would.
  if (glm::length(about) < 1e-6f) about = animated * axis::Up;
  const float turn = std::min(angle, std::max(maxDegrees, 0.0f)) * Clamp01(amount);
  return glm::normalize(AngleAxis(turn, glm::normalize(about)) * animated);
}

}  // namespace engine
