#pragma once
// The click and music switches of the menus and the level manager. They are stored
// inverted: 0 (or no key) means on, 1 off.
#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "game/common/PrefKeys.h"

namespace game {

inline constexpr int kSwitchOn = 0;
inline constexpr int kSwitchOff = 1;

inline bool SwitchOn(const engine::Preferences& prefs, const char* key) { return prefs.GetInt(key, kSwitchOn) == kSwitchOn; }

// The click, when clicks are on.
inline void PlayClick(engine::AudioSource* click, const engine::Preferences& prefs) {
  if (click && SwitchOn(prefs, kSoundKey)) click->Play();
}

// Starts or stops the music to follow its switch.
inline void FollowMusicSwitch(engine::AudioSource* music, const engine::Preferences& prefs) {
  if (!music) return;
  const bool on = SwitchOn(prefs, kMusicKey);
  if (on && !music->isPlaying()) music->Play();
  else if (!on && music->isPlaying()) music->Stop();
}

}  // namespace game
