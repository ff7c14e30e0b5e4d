#pragma once
// Copies of object trees: every component of every object is made anew through the registry
// and its fields copied; references into the copied tree point at the copies, references
// out of it keep their targets.
#include "engine/core/GameObject.h"

namespace engine {

// The copy lands in `parent`'s scene (or the original's), woken if it is active there.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
