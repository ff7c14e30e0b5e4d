/*
 * Ties a UI slider to one stored option. OnEnable looks the option up, gives the slider its range
 * and loads the stored value; from then on Update polls the slider and writes to the preferences
 * when the two differ. Both pass the value to Show for the text.
 */
#include "game/options/OptionSlider.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/LevelFault.h"
#include "game/options/OptionKeys.h"

namespace game {

namespace {

// Reports an unknown key. It is called from OnEnable alone, so the fault is not repeated by
// Update, which looks the key up silently each frame.
const options::Option* Known(engine::Component& self, const std::string& key) {
  const options::Option* option = options::FindOption(key);
  if (!option) ReportLevelFault(self, "key \"" + key + "\" is not an option; the slider stores nothing");
  return option;
}

}  // namespace

void OptionSlider::OnEnable() {
  const options::Option* option = Known(*this, key);
  auto* slider = gameObject().GetComponent<engine::Slider>();
  if (!option || !slider) return;
  // The option's range, so the slider cannot store what the game would not use.
  slider->minValue = option->min;
  slider->maxValue = option->max;
  const float value = options::Read(world().Get<engine::Preferences>(), *option);
  slider->SetValueWithoutNotify(value);
  Show(value);
}

void OptionSlider::Update() {
  const options::Option* option = options::FindOption(key);
  auto* slider = gameObject().GetComponent<engine::Slider>();
  if (!option || !slider) return;
  auto& prefs = world().Get<engine::Preferences>();
  const float value = slider->value();
  // A missing key reads as the default, so an untouched FieldOfView slider at 60 writes nothing
  // and PlayerOptions still sees no key.
  if (value != options::Read(prefs, *option)) options::Write(prefs, *option, value);
  Show(value);
}

// Callers must have found the option first, since its max is read here to choose the format. A
// volume of 0.35 reads "35%", a TouchSize of 1.25 reads "1.25x".
void OptionSlider::Show(float value) {
  if (!valueText) return;
  char text[32];
  if (key == options::kFieldOfView.key) std::snprintf(text, sizeof text, "%.0f\xC2\xB0", static_cast<double>(value));
  else if (options::FindOption(key)->max <= 1) std::snprintf(text, sizeof text, "%.0f%%", std::round(value * 100.0));
  else if (key == options::kSensitivity.key) std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  else std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(value));
  valueText->text = text;
}

CRYPT_REGISTER_TYPE(OptionSlider) {
  t.Field("key", &OptionSlider::key);
  t.Rule([](const OptionSlider& s, engine::LintReport& r) {
    if (!options::FindOption(s.key)) r.Add("key", "\"" + s.key + "\" is not an option");
  });
  t.Field("valueText", &OptionSlider::valueText);
  t.Needs<engine::Slider>();
}

}  // namespace game
