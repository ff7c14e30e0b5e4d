#pragma once
// The options a player sets, each under a preference key of its own, with its default and
// range. "Sensitivity" is the template menu's own key and scale (50 = as the level sets it);
// the rest are this game's. Switches are ints, 0 off and 1 on.
#include <string>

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

inline constexpr Option kSensitivity{"Sensitivity", 50, 5, 150};
inline constexpr Option kInvertLook{"InvertLook", 0, 0, 1, true};
inline constexpr Option kFieldOfView{"FieldOfView", 60, 50, 100};
inline constexpr Option kBrightness{"Brightness", 1, 0.5f, 2};
inline constexpr Option kMasterVolume{"MasterVolume", 1, 0, 1};
inline constexpr Option kMusicVolume{"MusicVolume", 1, 0, 1};
inline constexpr Option kEffectsVolume{"EffectsVolume", 1, 0, 1};
inline constexpr Option kCaptions{"Captions", 0, 0, 1, true};
inline constexpr Option kTouchSize{"TouchSize", 1, 0.75f, 1.5f};
inline constexpr Option kTouchLeftHanded{"TouchLeftHanded", 0, 0, 1, true};

inline constexpr Option kAll[] = {kSensitivity,  kInvertLook,  kFieldOfView,    kBrightness, kMasterVolume,
                                  kMusicVolume,  kEffectsVolume, kCaptions,     kTouchSize,  kTouchLeftHanded};

// The option of that key, or nullptr.
const Option* FindOption(const std::string& key);
// The stored value within the option's range; the default when missing or not a number.
float Read(const engine::Preferences& prefs, const Option& option);
// Stores a value clamped to the range (a switch as 0 or 1).
void Write(engine::Preferences& prefs, const Option& option, float value);

}  // namespace game::options
