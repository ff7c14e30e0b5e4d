#include "engine/anim/Animation.h"

#include "engine/anim/Animated.h"
#include "engine/core/World.h"

namespace engine {

namespace {

bool Runs(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().pendingDestroy(); }

}  // namespace

void Animation::Run(Phase phase) {
  if (phase != Phase::Animation) return;
  // Events may switch, make or destroy animated components; the roster's walk keeps up.
  Roster& animated = world_.RosterOf<Animated>();
  const float dt = world_.time().deltaTime();
  animated.ForEach([dt](Component& c) {
    if (Runs(c)) static_cast<Animated&>(c).Advance(dt);
  });
  animated.ForEach([](Component& c) {
    if (Runs(c)) static_cast<Animated&>(c).LookAtPass();
  });
}

}  // namespace engine
