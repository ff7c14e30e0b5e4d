/*
 * Waits for a key or gamepad button for one binding and shows the binding in use. Listen starts
 * the wait, Update reads the names that went down in later frames and hands one to Bind, and Bind
 * changes the shared input settings and ends the wait on success. The flag listening_ carries the
 * wait between frames, and disabling the component drops it.
 */
#include "game/options/BindingButton.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Bindings.h"
#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/common/LevelFault.h"

namespace game {

namespace {

engine::BindingSlot SlotOf(const BindingButton& b) {
  return {b.gamepad ? engine::BindingDevice::Gamepad : engine::BindingDevice::Keyboard, b.control, b.side};
}

// Device, control and side must match one listed slot together, so a valid control with the wrong
// side is still unknown.
bool KnownSlot(const BindingButton& b) {
  const auto slots = engine::BindingSlots(SlotOf(b).device);
  return std::find(slots.begin(), slots.end(), SlotOf(b)) != slots.end();
}

}  // namespace

void BindingButton::Listen() {
  if (!KnownSlot(*this)) {
    ReportLevelFault(*this, "\"" + control + "\" (side " + std::to_string(side) + ") is not a binding; nothing to bind");
    return;
  }
  listening_ = true;
  listenedAt_ = world().time().frameCount();
  Say("");
}

void BindingButton::OnDisable() { listening_ = false; }

void BindingButton::Update() {
  if (!KnownSlot(*this)) return;
  engine::Input& input = world().Get<engine::Input>();
  // Strictly later than the Listen frame: with Listen called in frame 100, names are first read in
  // frame 101.
  if (listening_ && world().time().frameCount() > listenedAt_) {
    const auto& down = gamepad ? input.gamepadButtonsDown() : input.keysDown();
    for (const std::string& name : down) {
      // The pointer's own button would bind itself on the click that chose this slot.
      if (!gamepad && name == engine::controls::kPointerButton) continue;
      if (name == (gamepad ? "Back" : "Escape")) listening_ = false;
      else Bind(name);
      // One name is dealt with per frame, even a refused one; others that went down in the same
      // frame are dropped.
      break;
    }
  }
  if (!label) return;
  const auto& names = engine::SlotNames(input.settings(), SlotOf(*this));
  const std::string bound = listening_ ? (gamepad ? "press a button" : "press a key") : (names.empty() ? "none" : names.front());
  label->text = (gamepad ? "Gamepad " : "") + engine::SlotLabel(SlotOf(*this)) + ": " + bound;
}

void BindingButton::Bind(const std::string& name) {
  engine::Input& input = world().Get<engine::Input>();
  // A copy is edited, so a refused binding leaves the settings in force untouched.
  engine::InputSettings settings = input.settings();
  std::string refusal;
  if (!engine::Rebind(settings, SlotOf(*this), name, refusal)) {
    // Still waiting: the player tries another key.
    Say(refusal);
    return;
  }
  listening_ = false;
  input.SetSettings(settings);
  // The new binding is already in force here, so a failed save costs only its persistence.
  Say(input.SaveSettings() ? "" : "Saved for this session only: input.json cannot be written");
}

void BindingButton::Say(const std::string& text) {
  if (message) message->text = text;
}

CRYPT_REGISTER_TYPE(BindingButton) {
  t.Field("control", &BindingButton::control);
  t.Field("side", &BindingButton::side).Range(-1, 1);
  t.Field("gamepad", &BindingButton::gamepad);
  t.Field("label", &BindingButton::label);
  t.Field("message", &BindingButton::message);
  t.Method("Listen", &BindingButton::Listen);
  t.Rule([](const BindingButton& b, engine::LintReport& r) {
    if (!KnownSlot(b)) r.Add("control", "\"" + b.control + "\" with side " + std::to_string(b.side) + " is not a binding");
  });
}

}  // namespace game
