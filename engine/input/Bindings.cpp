/*
 * Lists the bindable slots of a device, labels them, reads what they hold and changes one slot of
 * an InputSettings owned by the caller. Rebind works in two stages: it checks the name against the
 * device, the window's keys and the other slots through SlotNames, then writes through Names.
 * Nothing here saves the settings or passes them to the input sources. A move axis has two key
 * lists, so a keyboard slot for one needs its side as well as its control.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <array>

#include "engine/input/Controls.h"

namespace engine {

namespace {

// The window keeps these for itself (docs/controls.md).
constexpr std::array<const char*, 3> kWindowKeys{"Escape", "F3", "F11"};

// Subscripting the maps adds an empty entry for a control that has none, so Rebind calls this only
// once no refusal is possible.
std::vector<std::string>& Names(InputSettings& settings, const BindingSlot& slot) {
  if (slot.device == BindingDevice::Gamepad) return settings.gamepad.buttons[slot.control];
  if (controls::IsMoveAxis(slot.control)) {
    KeyAxis& axis = settings.keyboardMouse.axes[slot.control];
    return slot.side < 0 ? axis.negative : axis.positive;
  }
  return settings.keyboardMouse.buttons[slot.control];
}

}  // namespace

std::vector<BindingSlot> BindingSlots(BindingDevice device) {
  std::vector<BindingSlot> out;
  if (device == BindingDevice::Keyboard)
    for (const char* axis : {controls::kMoveY, controls::kMoveX})
      for (int side : {+1, -1}) out.push_back({device, axis, side});
  for (const std::string& button : controls::Buttons()) out.push_back({device, button, 0});
  return out;
}

std::string SlotLabel(const BindingSlot& slot) {
  if (slot.control == controls::kMoveY) return slot.side > 0 ? "Walk forward" : "Walk back";
  if (slot.control == controls::kMoveX) return slot.side > 0 ? "Strafe right" : "Strafe left";
  if (slot.control == controls::kJump) return "Drop item";
  return slot.control;
}

const std::vector<std::string>& SlotNames(const InputSettings& settings, const BindingSlot& slot) {
  // Shared empty list, so that a reference can be returned for a control with no entry; the const
  // maps are searched with find and do not grow.
  static const std::vector<std::string> none;
  auto in = [&](const auto& map) -> const std::vector<std::string>* {
    auto it = map.find(slot.control);
    return it == map.end() ? nullptr : &it->second;
  };
  const std::vector<std::string>* names = nullptr;
  if (slot.device == BindingDevice::Gamepad) names = in(settings.gamepad.buttons);
  else if (!controls::IsMoveAxis(slot.control)) names = in(settings.keyboardMouse.buttons);
  else if (auto it = settings.keyboardMouse.axes.find(slot.control); it != settings.keyboardMouse.axes.end())
    names = slot.side < 0 ? &it->second.negative : &it->second.positive;
  return names ? *names : none;
}

bool Rebind(InputSettings& settings, const BindingSlot& slot, const std::string& name, std::string& refusal) {
  const bool keyboard = slot.device == BindingDevice::Keyboard;
  if (!(keyboard ? controls::IsKey(name) : controls::IsGamepadButton(name))) {
    refusal = "\"" + name + "\" cannot be bound";
    return false;
  }
  if (keyboard && std::find(kWindowKeys.begin(), kWindowKeys.end(), name) != kWindowKeys.end()) {
    refusal = "\"" + name + "\" is kept for the window";
    return false;
  }
  for (const BindingSlot& other : BindingSlots(slot.device)) {
    // The slot's own names are no conflict, so a name it already holds passes.
    if (other == slot) continue;
    const auto& names = SlotNames(settings, other);
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      refusal = "\"" + name + "\" is already bound to " + SlotLabel(other);
      return false;
    }
  }
  std::vector<std::string>& names = Names(settings, slot);
  // Erasing first keeps the name from standing twice. With "V" for a slot holding "Left Ctrl", "C"
  // the result is "V", "C"; an empty slot gets "V" alone.
  std::erase(names, name);
  if (names.empty()) names.push_back(name);
  else names.front() = name;
  refusal.clear();
  return true;
}

}  // namespace engine
