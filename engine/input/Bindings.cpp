/*
 * Reads and edits the names bound to each control, working directly on the settings passed in. One
 * rule check, run over the list of slots of a device, serves both a single rebinding and the
 * repair of loaded settings. Reads go through a const lookup that adds nothing, and edits through
 * a writable one that may create the entry.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input/Controls.h"

namespace engine {

namespace {

// The window keeps these for itself (docs/controls.md).
constexpr std::array<const char*, 3> kWindowKeys{"Escape", "F3", "F11"};

// The writable twin of SlotNames. operator[] adds an empty entry for a control the settings lack,
// so use it only when about to write.
std::vector<std::string>& Names(InputSettings& settings, const BindingSlot& slot) {
  if (slot.device == BindingDevice::Gamepad) return settings.gamepad.buttons[slot.control];
  if (controls::IsMoveAxis(slot.control)) {
    KeyAxis& axis = settings.keyboardMouse.axes[slot.control];
    return slot.side < 0 ? axis.negative : axis.positive;
  }
  return settings.keyboardMouse.buttons[slot.control];
}

// Where input.json holds the slot: keyboardMouse.bindings."Use", or the side of an axis.
std::string SlotPath(const BindingSlot& slot) {
  std::string path = std::string(slot.device == BindingDevice::Gamepad ? "gamepad" : "keyboardMouse") +
                     ".bindings.\"" + slot.control + "\"";
  if (controls::IsMoveAxis(slot.control)) path += slot.side < 0 ? ".negative" : ".positive";
  return path;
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

// The reference points into `settings` and is good only while that entry stays; a control without
// an entry gives a shared empty list.
const std::vector<std::string>& SlotNames(const InputSettings& settings, const BindingSlot& slot) {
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

std::string BindingProblem(const InputSettings& settings, const BindingSlot& slot, const std::string& name) {
  const bool keyboard = slot.device == BindingDevice::Keyboard;
  if (!(keyboard ? controls::IsKey(name) : controls::IsGamepadButton(name))) return "\"" + name + "\" cannot be bound";
  if (keyboard && std::find(kWindowKeys.begin(), kWindowKeys.end(), name) != kWindowKeys.end())
    return "\"" + name + "\" is kept for the window";
  for (const BindingSlot& other : BindingSlots(slot.device)) {
    // A slot never clashes with itself, so names already in place can be checked with the same
    // rule.
    if (other == slot) continue;
    const auto& names = SlotNames(settings, other);
    if (std::find(names.begin(), names.end(), name) != names.end())
      return "\"" + name + "\" is already bound to " + SlotLabel(other);
  }
  return "";
}

bool Rebind(InputSettings& settings, const BindingSlot& slot, const std::string& name, std::string& refusal) {
  // On a refusal the settings are untouched; on success `refusal` is left empty.
  refusal = BindingProblem(settings, slot, name);
  if (!refusal.empty()) return false;
  std::vector<std::string>& names = Names(settings, slot);
  std::erase(names, name);
  if (names.empty()) names.push_back(name);
  else names.front() = name;
  return true;
}

// Putting one slot back can cause a new clash, hence the rounds. Say A holds its default E, B
// (default Q) was set to E, and C (default X) was set to Q. Round one finds A and B broken and
// returns B to Q; round two finds B and C sharing Q and returns C to X; round three finds nothing
// and ends.
std::vector<std::string> KeepBindingRule(InputSettings& settings) {
  static const InputSettings defaults;
  std::vector<std::string> report;
  for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
    const std::vector<BindingSlot> slots = BindingSlots(device);
    // Defaults never clash with each other, so each round puts back at least one slot
    // that was not at its default, or finds nothing left to put back.
    for (bool changed = true; changed;) {
      changed = false;
      // Collected before anything is put back: if two changed slots share a name, restoring the
      // first during the scan would hide the clash from the second, and the result would hang on
      // slot order.
      std::vector<std::pair<BindingSlot, std::string>> broken;
      for (const BindingSlot& slot : slots)
        for (const std::string& name : SlotNames(settings, slot))
          if (std::string problem = BindingProblem(settings, slot, name); !problem.empty()) {
            broken.emplace_back(slot, std::move(problem));
            break;
          }
      for (const auto& [slot, problem] : broken) {
        const std::vector<std::string>& fallback = SlotNames(defaults, slot);
        // A slot at its default is left alone and never moves off it again, so each slot is put
        // back and reported at most once.
        if (SlotNames(settings, slot) == fallback) continue;
        report.push_back(SlotPath(slot) + ": " + problem + "; " + SlotLabel(slot) + " keeps its default");
        Names(settings, slot) = fallback;
        changed = true;
      }
    }
  }
  return report;
}

}  // namespace engine
