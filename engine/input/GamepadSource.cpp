/*
 * Collects stick positions and button events between samples and turns them into controls when
 * Sample runs. Button state is kept twice: held_ follows the button, while pressed_ gathers
 * presses until Sample reports and clears them.
 */
#include "engine/input/GamepadSource.h"

#include <algorithm>

#include "engine/input/Controls.h"

namespace engine {

void GamepadSource::SetStick(GamepadStick stick, const Vec2& value) {
  const Vec2 v = glm::clamp(value, Vec2(-1), Vec2(1));
  (stick == GamepadStick::Left ? left_ : right_) = v;
}

void GamepadSource::ButtonDown(const std::string& button) {
  // A repeated down event for a held button is not a new press, since insert then reports that
  // nothing was added.
  if (held_.insert(button).second) pressed_.insert(button);
}

void GamepadSource::ButtonUp(const std::string& button) { held_.erase(button); }

void GamepadSource::Reset() {
  left_ = right_ = Vec2(0);
  held_.clear();
}

void GamepadSource::Configure(const InputSettings& settings) {
  settings_ = settings.gamepad;
  invertY_ = settings.invertY;
}

Vec2 GamepadSource::ApplyDeadZone(const Vec2& stick, float deadZone) {
  const float length = glm::length(stick);
  if (length <= deadZone) return Vec2(0);
  // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5. The cap matters at the
  // corners, where (1, 1) has length 1.41.
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}

void GamepadSource::Sample(InputFrame& frame) {
  const Vec2 move = ApplyDeadZone(left_, settings_.deadZone);
  if (move != Vec2(0)) {
    frame.AddAxis(controls::kMoveX, move.x);
    frame.AddAxis(controls::kMoveY, move.y);
  }
  const Vec2 look = ApplyDeadZone(right_, settings_.deadZone) * settings_.sensitivity;
  if (look != Vec2(0)) {
    frame.AddAxis(controls::kLookX, look.x);
    frame.AddAxis(controls::kLookY, look.y * (invertY_ ? -1.0f : 1.0f));
  }
  for (const auto& [control, buttons] : settings_.buttons)
    for (const auto& button : buttons) {
      // Checked before held_, so a button pressed and released between two samples still counts as
      // one press.
      if (pressed_.count(button)) frame.Press(control);
      else if (held_.count(button)) frame.Hold(control);
    }
  frame.gamepadDown.insert(frame.gamepadDown.end(), pressed_.begin(), pressed_.end());
  pressed_.clear();
}

}  // namespace engine
