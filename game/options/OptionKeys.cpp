#include "game/options/OptionKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Preferences.h"

namespace game::options {

const Option* FindOption(const std::string& key) {
  for (const Option& o : kAll)
    if (key == o.key) return &o;
  return nullptr;
}

float Read(const engine::Preferences& prefs, const Option& option) {
  // Either type reads (the template menu's slider stores a float, a hand-edited file may
  // hold an int); text, or nothing, is the default.
  constexpr int kNoInt = std::numeric_limits<int>::min();
  float value = prefs.GetFloat(option.key, std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(value)) {
    const int whole = prefs.GetInt(option.key, kNoInt);
    value = whole == kNoInt ? option.fallback : static_cast<float>(whole);
  }
  return std::clamp(value, option.min, option.max);
}

void Write(engine::Preferences& prefs, const Option& option, float value) {
  if (std::isnan(value)) return;
  value = std::clamp(value, option.min, option.max);
  if (option.isSwitch) prefs.SetInt(option.key, value >= 0.5f ? 1 : 0);
  else prefs.SetFloat(option.key, value);
}

}  // namespace game::options
