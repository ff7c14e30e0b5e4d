/*
 * Queues scripted input and plays it into the sampled frames. Calls change either lasting state
 * (axes, held buttons, the held pointer), which repeats in each sample until changed, or one-shot
 * events (presses, pointer moves, device names), which Sample hands over once and then empties.
 * Calls made between two samples therefore merge into one frame.
 */
#include "engine/input/ScriptInputSource.h"

namespace engine {

void ScriptInputSource::SetAxis(const std::string& axis, float value) {
  if (value == 0.0f) axes_.erase(axis);
  else axes_[axis] = value;
}

void ScriptInputSource::Press(const std::string& button) { pressed_.insert(button); }

void ScriptInputSource::Hold(const std::string& button, bool held) {
  if (!held) {
    // A press still waiting in pressed_ survives, so holding and releasing between two samples
    // gives one press.
    held_.erase(button);
    return;
  }
  // insert reports whether the button was new, so repeating the call while it is held adds no
  // press.
  if (held_.insert(button).second) pressed_.insert(button);
}

void ScriptInputSource::Keep(const std::string& button, bool held) {
  if (held) held_.insert(button);
  else held_.erase(button);
}

void ScriptInputSource::Click(const Vec2& position) {
  MovePointer(position);
  PressPointer();
}

void ScriptInputSource::MovePointer(const Vec2& position) {
  pointer_ = position;
  pointerMoved_ = true;
}

void ScriptInputSource::PressPointer() { pointerDown_ = true; }

void ScriptInputSource::HoldPointer(bool held) { pointerHeld_ = held; }

void ScriptInputSource::KeysDown(const std::vector<std::string>& keys) {
  keysDown_.insert(keysDown_.end(), keys.begin(), keys.end());
}

void ScriptInputSource::GamepadButtonsDown(const std::vector<std::string>& buttons) {
  gamepadDown_.insert(gamepadDown_.end(), buttons.begin(), buttons.end());
}

void ScriptInputSource::Clear() {
  axes_.clear();
  pressed_.clear();
  held_.clear();
  pointerMoved_ = pointerDown_ = pointerHeld_ = false;
  keysDown_.clear();
  gamepadDown_.clear();
}

void ScriptInputSource::Sample(InputFrame& frame) {
  for (const auto& [axis, value] : axes_) frame.AddAxis(axis, value);
  for (const auto& button : held_) frame.Hold(button);
  for (const auto& button : pressed_) frame.Press(button);
  pressed_.clear();
  // The press carries the position itself, so a move in the same frame needs no call of its own.
  if (pointerDown_) frame.PressPointer(pointer_);
  else if (pointerMoved_) frame.MovePointer(pointer_);
  if (pointerHeld_) frame.HoldPointer();
  pointerDown_ = pointerMoved_ = false;
  frame.keysDown.insert(frame.keysDown.end(), keysDown_.begin(), keysDown_.end());
  frame.gamepadDown.insert(frame.gamepadDown.end(), gamepadDown_.begin(), gamepadDown_.end());
  keysDown_.clear();
  gamepadDown_.clear();
}

}  // namespace engine
