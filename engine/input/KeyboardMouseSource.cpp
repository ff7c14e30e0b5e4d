/*
 * Gathers key and mouse events between frames and turns them into axes, buttons and pointer state
 * when Sample runs. Events fill a set of keys down now, a set of keys that went down since the
 * last sample, and a running sum of mouse motion. Sample reads these through the configured
 * bindings, then empties the per-frame part while held keys carry over.
 */
#include "engine/input/KeyboardMouseSource.h"

#include "engine/input/Controls.h"

namespace engine {

void KeyboardMouseSource::KeyDown(const std::string& key) {
  if (held_.insert(key).second) pressed_.insert(key);
}

void KeyboardMouseSource::KeyUp(const std::string& key) { held_.erase(key); }

void KeyboardMouseSource::MouseMoved(const Vec2& position, const Vec2& delta) {
  position_ = position;
  motion_ += delta;
  moved_ = true;
}

// Leaves pressed_ alone, so a key that went down just before still counts in the next sample.
void KeyboardMouseSource::ReleaseAll() { held_.clear(); }

void KeyboardMouseSource::Configure(const InputSettings& settings) {
  settings_ = settings.keyboardMouse;
  invertY_ = settings.invertY;
}

bool KeyboardMouseSource::AnyHeld(const std::vector<std::string>& keys) const {
  for (const auto& key : keys)
    if (held_.count(key)) return true;
  return false;
}

bool KeyboardMouseSource::AnyPressed(const std::vector<std::string>& keys) const {
  for (const auto& key : keys)
    if (pressed_.count(key)) return true;
  return false;
}

void KeyboardMouseSource::Sample(InputFrame& frame) {
  for (const auto& [axis, keys] : settings_.axes) {
    // Opposite keys held together cancel to 0, and two held keys bound to one side still give 1.
    const float value = (AnyHeld(keys.positive) ? 1.0f : 0.0f) - (AnyHeld(keys.negative) ? 1.0f : 0.0f);
    if (value != 0.0f) frame.AddAxis(axis, value);
  }
  for (const auto& [button, keys] : settings_.buttons) {
    // A key pressed and released between two frames still counts as a press.
    if (AnyPressed(keys)) frame.Press(button);
    else if (AnyHeld(keys)) frame.Hold(button);
  }
  // Dividing by the frame time gives a rate: 10 pixels at sensitivity 0.1 over 0.02 s become 50.
  if (motion_ != Vec2(0) && frame.seconds > 0) {
    // Screen y grows downwards; "Mouse Y" is positive for looking up.
    const Vec2 rate = motion_ * (settings_.sensitivity / frame.seconds);
    frame.AddAxis(controls::kLookX, rate.x);
    frame.AddAxis(controls::kLookY, -rate.y * (invertY_ ? -1.0f : 1.0f));
  }
  if (moved_) frame.MovePointer(position_);
  if (pressed_.count(controls::kPointerButton)) frame.PressPointer(position_);
  else if (held_.count(controls::kPointerButton)) frame.HoldPointer();
  frame.keysDown.insert(frame.keysDown.end(), pressed_.begin(), pressed_.end());
  pressed_.clear();
  motion_ = Vec2(0);
  moved_ = false;
}

}  // namespace engine
