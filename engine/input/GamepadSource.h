#pragma once
// A game controller, fed by the window with stick positions and button names
// (controls::IsGamepadButton). The left stick moves, the right stick looks (times the
// sensitivity, per frame: no frame time in it), buttons press controls as bound.
#include <set>
#include <string>

#include "engine/input/InputSource.h"

namespace engine {

enum class GamepadStick { Left, Right };

class GamepadSource : public InputSource {
 public:
  // Each component in [-1, 1]; +x right, +y up (pushed away from the player).
  void SetStick(GamepadStick stick, const Vec2& value);
  void ButtonDown(const std::string& button);
  void ButtonUp(const std::string& button);
  // Sticks centred and buttons released (the controller was unplugged).
  void Reset();

  void Configure(const InputSettings& settings) override;
  void Sample(InputFrame& frame) override;

  // The radial dead zone: shorter deflections read 0, longer ones rescale to 0..1.
  static Vec2 ApplyDeadZone(const Vec2& stick, float deadZone);

 private:
  GamepadSettings settings_;
  bool invertY_ = false;
  Vec2 left_{0};
  Vec2 right_{0};
  std::set<std::string> held_;
  std::set<std::string> pressed_;
};

}  // namespace engine
