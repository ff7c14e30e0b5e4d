#include "engine/input/ScriptInputSource.h"

namespace engine {

void ScriptInputSource::SetAxis(const std::string& axis, float value) {
  if (value == 0.0f) axes_.erase(axis);
  else axes_[axis] = value;
}

void ScriptInputSource::Press(const std::string& button) { pressed_.insert(button); }

void ScriptInputSource::Hold(const std::string& button, bool held) {
  if (!held) {
    held_.erase(button);
    return;
  }
  if (held_.insert(button).second) pressed_.insert(button);
}

void ScriptInputSource::Click(const Vec2& position) { click_ = position; }

void ScriptInputSource::Clear() {
  axes_.clear();
  pressed_.clear();
  held_.clear();
  click_.reset();
}

void ScriptInputSource::Sample(InputFrame& frame) {
  for (const auto& [axis, value] : axes_) frame.AddAxis(axis, value);
  for (const auto& button : held_) frame.Hold(button);
  for (const auto& button : pressed_) frame.Press(button);
  pressed_.clear();
  if (click_) frame.PressPointer(*click_);
  click_.reset();
}

}  // namespace engine
