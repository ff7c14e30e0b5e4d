#pragma once
// The task counter: how many steps of the level's task chain are done, which is also the
// index of the current task object. It lives in the preferences, so it outlasts scene
// loads and restarts of the game; pick-ups raise it, drops lower it, winning the level and
// the main menu reset it.
#include "engine/platform/Preferences.h"

namespace game {

inline constexpr const char* kTaskCounterKey = "TaskCounter";
// The highest value: a chain advances at most 15 times.
inline constexpr int kLastTask = 15;

inline int ReadTaskCounter(const engine::Preferences& prefs) { return prefs.GetInt(kTaskCounterKey, 0); }

}  // namespace game
