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
  // One made by this phase's events waits for the next frame, so that every clip starts
  // on a frame of its own.
  Roster& animated = world_.RosterOf<Animated>();
  const uint64_t madeBefore = world_.lastInstanceId();
  const float dt = world_.time().deltaTime();
  animated.ForEach([&](Component& c) {
    if (Runs(c) && c.InstanceId() <= madeBefore) static_cast<Animated&>(c).Advance(dt);
  });
  animated.ForEach([&](Component& c) {
    if (Runs(c) && c.InstanceId() <= madeBefore) static_cast<Animated&>(c).LookAtPass();
  });
}

}  // namespace engine
