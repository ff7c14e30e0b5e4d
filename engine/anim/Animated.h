#pragma once
// A component the animation phase moves on: an AnimationPlayer or an Animator. While it is
// enabled on an active object it is in the world's roster of Animated, which the phase
// walks instead of every object.
#include "engine/core/Component.h"

namespace engine {

class Animated : public Component {
 public:
  // Moves the animation on by `deltaTime` (scaled) and fires the clip events passed.
  virtual void Advance(float deltaTime) = 0;
  // After every animated component's advance: the look-at pass, for those that have one.
  virtual void LookAtPass() {}

 protected:
  void JoinSystems() override;
};

}  // namespace engine
