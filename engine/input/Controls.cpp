/*
 * Answers whether a string names a move axis, look axis, button, key or gamepad button by exact,
 * case-sensitive comparison with fixed names. Settings parsing and rebinding both rely on these
 * answers, so a key name missing here is refused in input.json and on rebinding alike.
 */
#include "engine/input/Controls.h"

#include <algorithm>

namespace engine::controls {

namespace {

bool In(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> KeyNames() {
  std::vector<std::string> keys;
  // emplace_back(1, c) builds a string of one character, such as "A".
  for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
  for (int f = 1; f <= 12; ++f) keys.push_back("F" + std::to_string(f));
  for (const char* k : {"Space", "Return", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down",
                        "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
                        "Mouse Left", "Mouse Right", "Mouse Middle"})
    keys.emplace_back(k);
  return keys;
}

}  // namespace

const std::vector<std::string>& MoveAxes() {
  static const std::vector<std::string> axes{kMoveX, kMoveY};
  return axes;
}

const std::vector<std::string>& Buttons() {
  // BindingSlots walks this list, so its order is also the order of the button slots.
  static const std::vector<std::string> buttons{kCrouch, kJump, kUse, kUnhide};
  return buttons;
}

bool IsMoveAxis(std::string_view name) { return In(MoveAxes(), name); }

bool IsLookAxis(std::string_view name) { return name == kLookX || name == kLookY; }

bool IsButton(std::string_view name) { return In(Buttons(), name); }

bool IsKey(std::string_view name) {
  // Built on the first call and kept, so later lookups only search it.
  static const std::vector<std::string> keys = KeyNames();
  return In(keys, name);
}

bool IsGamepadButton(std::string_view name) {
  static const std::vector<std::string> buttons{
      "A",          "B",           "X",         "Y",          "Back",         "Start",
      "Left Stick", "Right Stick", "Left Shoulder", "Right Shoulder", "Left Trigger", "Right Trigger",
      "DPad Up",    "DPad Down",   "DPad Left", "DPad Right"};
  return In(buttons, name);
}

}  // namespace engine::controls
