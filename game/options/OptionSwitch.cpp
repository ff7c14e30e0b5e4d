/*
 * Shows and flips one on-off option. The component keeps no on-off state of its own: isOn reads
 * the preferences each time, Toggle writes the opposite value there, and Update turns the result
 * into label text.
 */
#include "game/options/OptionSwitch.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/common/LevelFault.h"
#include "game/options/OptionKeys.h"

namespace game {

// An unknown key counts as off.
bool OptionSwitch::isOn() const {
  const options::Option* option = options::FindOption(key);
  return option && options::Read(world().Get<engine::Preferences>(), *option) != 0;
}

void OptionSwitch::Toggle() {
  const options::Option* option = options::FindOption(key);
  // A key that exists but is no switch, such as MasterVolume, is turned away as well, before
  // anything is written.
  if (!option || !option->isSwitch) {
    ReportLevelFault(*this, "key \"" + key + "\" is not an on-off option; the switch stores nothing");
    return;
  }
  options::Write(world().Get<engine::Preferences>(), *option, isOn() ? 0 : 1);
  // Refreshes the label within the click rather than at the next frame's Update.
  Update();
}

void OptionSwitch::OnEnable() { Update(); }

// Every frame, so the label follows a reset or a change made elsewhere.
void OptionSwitch::Update() {
  if (label) label->text = isOn() ? onText : offText;
}

CRYPT_REGISTER_TYPE(OptionSwitch) {
  t.Field("key", &OptionSwitch::key);
  t.Field("label", &OptionSwitch::label);
  t.Field("onText", &OptionSwitch::onText);
  t.Field("offText", &OptionSwitch::offText);
  t.Method("Toggle", &OptionSwitch::Toggle);
  t.Rule([](const OptionSwitch& s, engine::LintReport& r) {
    const options::Option* option = options::FindOption(s.key);
    if (!option || !option->isSwitch) r.Add("key", "\"" + s.key + "\" is not an on-off option");
  });
}

}  // namespace game
