#pragma once
// The options a player sets, each under a preference key of its own (game/common/PrefKeys.h),
// with its default and range. "Sensitivity" is the template menu's own key and scale
// (kPlainSensitivity = as the level sets it); the rest are this game's. Switches are ints,
// 0 off and 1 on.
#include <string>

#include "game/common/PrefKeys.h"

namespace engine {
class Preferences;
}

namespace game::options {

struct Option {
  const char* key;
  float fallback;
  float min, max;
  bool isSwitch = false;
};

inline constexpr Option kSensitivity{kSensitivityKey, kPlainSensitivity, 5, 150};
inline constexpr Option kInvertLook{kInvertLookKey, 0, 0, 1, true};
inline constexpr Option kFieldOfView{kFieldOfViewKey, 60, 50, 100};
inline constexpr Option kBrightness{kBrightnessKey, 1, 0.5f, 2};
inline constexpr Option kMasterVolume{kMasterVolumeKey, 1, 0, 1};
inline constexpr Option kMusicVolume{kMusicVolumeKey, 1, 0, 1};
inline constexpr Option kEffectsVolume{kEffectsVolumeKey, 1, 0, 1};
inline constexpr Option kCaptions{kCaptionsKey, 0, 0, 1, true};
inline constexpr Option kTouchSize{kTouchSizeKey, 1, 0.75f, 1.5f};
inline constexpr Option kTouchLeftHanded{kTouchLeftHandedKey, 0, 0, 1, true};

inline constexpr Option kAll[] = {kSensitivity,  kInvertLook,  kFieldOfView,    kBrightness, kMasterVolume,
                                  kMusicVolume,  kEffectsVolume, kCaptions,     kTouchSize,  kTouchLeftHanded};

// The option of that key, or nullptr.
const Option* FindOption(const std::string& key);
// The stored value within the option's range; the default when missing or not a number.
float Read(const engine::Preferences& prefs, const Option& option);
// Stores a value clamped to the range (a switch as 0 or 1).
void Write(engine::Preferences& prefs, const Option& option, float value);

}  // namespace game::options
