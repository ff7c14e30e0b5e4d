#pragma once
// The task counter: how many steps of the level's task chain are done, which is also the
// index of the current task object. It lives in the preferences, so it outlasts scene
// loads and restarts of the game; pick-ups raise it, drops lower it, winning the level and
// the main menu reset it.
// Its key and highest value, kLastTask, are in game/common/PrefKeys.h.
#include "engine/platform/Preferences.h"
#include "game/common/PrefKeys.h"

namespace game {

inline int ReadTaskCounter(const engine::Preferences& prefs) { return prefs.GetInt(kTaskCounterKey, 0); }

}  // namespace game
