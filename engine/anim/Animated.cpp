/*
 * Enters an animated component in the roster that Animation::Run walks.
 */
#include "engine/anim/Animated.h"

#include "engine/core/World.h"

namespace engine {

void Animated::JoinSystems() { world().RosterOf<Animated>().Add(*this); }

}  // namespace engine
