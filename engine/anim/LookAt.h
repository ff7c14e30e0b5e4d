#pragma once
// The look-at an animator applies after its clips: what the game asked for in OnAnimatorIK,
// and the head turn it makes.
#include "engine/core/Math.h"

namespace engine {

struct AnimatorLookAt {
  float weight = 0;  // 0 turns nothing
  float body = 0;    // kept for the game's own use; the engine turns only the head
  float head = 1;
  float eyes = 0;  // kept for the game's own use
  // How far the head may turn away from where the animation points it: at most 90 / clamp
  // degrees (1: a quarter turn, 0.5 and below: anywhere, 0: no limit).
  float clamp = 0.5f;
  Vec3 position{0};
  bool headTurned = false;  // whether the pass turned a head
};

float MaxLookAngle(float clamp);

// A head at `eye` with world rotation `animated`, turned towards `target` by `amount` (0..1)
// of the way: a spherical step from the animated rotation to one whose forward points at the
// target, with the turn first limited to `maxDegrees`.
Quat TurnTowards(const Quat& animated, const Vec3& eye, const Vec3& target, float amount, float maxDegrees);

}  // namespace engine
