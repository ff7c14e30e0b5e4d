#pragma once
// Rebinding from an options screen: the slots a player can bind (each button, and each
// direction of the move axes on the keyboard), what each holds, and a rebinding that
// refuses a key another control already uses, so one key never does two things.
#include <string>
#include <vector>

#include "engine/input/InputSettings.h"

namespace engine {

enum class BindingDevice { Keyboard, Gamepad };

struct BindingSlot {
  BindingDevice device = BindingDevice::Keyboard;
  std::string control;  // "Use", or a move axis
  int side = 0;         // for a move axis: -1 its negative keys, +1 its positive ones
  friend bool operator==(const BindingSlot&, const BindingSlot&) = default;
};

// The keyboard's: the four walking directions, then the buttons; the gamepad's: the buttons.
std::vector<BindingSlot> BindingSlots(BindingDevice device);
// "Walk forward", "Strafe left", or the button's own name.
std::string SlotLabel(const BindingSlot& slot);
// What the slot holds now, first the one a rebinding replaces.
const std::vector<std::string>& SlotNames(const InputSettings& settings, const BindingSlot& slot);

// Why `name` (a key for the keyboard, a gamepad button for the gamepad) cannot be in the
// slot: it is unknown, kept by the window (Esc, F3, F11), or bound to another slot of the
// same device; "" when it can. The one rule for bindings, whether a player rebinds on the
// options screen or input.json names them.
std::string BindingProblem(const InputSettings& settings, const BindingSlot& slot, const std::string& name);

// Puts `name` in the slot's first place; the slot's other names stay. Refused, with
// `refusal` from BindingProblem, when the rule does not allow it.
bool Rebind(InputSettings& settings, const BindingSlot& slot, const std::string& name, std::string& refusal);

// Holds settings read from input.json to the same rule: a slot holding a name the rule
// refuses goes back to its default, and so does the slot it clashes with unless that one
// already holds its default, until no slot breaks the rule, so every control keeps a
// binding of its own. One line per slot put back, naming it as input.json does and why.
std::vector<std::string> KeepBindingRule(InputSettings& settings);

}  // namespace engine
