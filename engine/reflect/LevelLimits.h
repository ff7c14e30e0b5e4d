#pragma once
// Bounds a level must keep to load at all, for what a subsystem could not run in any frame
// (dynamic bodies piled so deep that the physics step would need gigabytes). Each
// subsystem registers its own; the level loader runs them on the objects it made, once
// every field is set and before anything wakes, and a level over a bound is a LevelError.
//
//   CRYPT_REGISTER_LEVEL_LIMIT(RefuseDeepPiles);
//
// A limit throws FieldError for the first bound a level breaks, with a message about the
// level as a whole (naming the objects it is about).
#include <functional>
#include <span>
#include <vector>

#include "engine/reflect/StartupList.h"

namespace engine {

class GameObject;

using LevelLimit = std::function<void(std::span<GameObject* const> objects)>;

using LevelLimits = StartupList<LevelLimit>;

}  // namespace engine

#define CRYPT_REGISTER_LEVEL_LIMIT(limit) CRYPT_REGISTER_STARTUP(::engine::LevelLimits, limit)
