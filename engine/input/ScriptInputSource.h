#pragma once
// Input from a script: the harness, bots and tests drive the game through it, and a
// recorded session replays through it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptInputSource : public InputSource {
 public:
  // The axis reads `value` in every frame until it is set again (0 clears it).
  void SetAxis(const std::string& axis, float value);
  // The button goes down in the next sampled frame and is released after it.
  void Press(const std::string& button);
  // Holds the button from the next sampled frame until released; going down counts as a press.
  void Hold(const std::string& button, bool held);
  // Holds the button from the next sampled frame until released, without it going down:
  // a recording says with Press when it went down.
  void Keep(const std::string& button, bool held);
  // The pointer goes down at `position` (pixels) in the next sampled frame.
  void Click(const Vec2& position);
  // The pointer moves to `position`, goes down where it is, is held from the next sampled
  // frame until released: each as a recording saw it.
  void MovePointer(const Vec2& position);
  void PressPointer();
  void HoldPointer(bool held);
  // Device names that go down in the next sampled frame (what menus' focus and rebinding
  // listen for), keyboard and gamepad.
  void KeysDown(const std::vector<std::string>& keys);
  void GamepadButtonsDown(const std::vector<std::string>& buttons);
  // Releases everything and zeroes every axis.
  void Clear();

  void Sample(InputFrame& frame) override;

 private:
  std::map<std::string, float> axes_;
  std::set<std::string> pressed_;
  std::set<std::string> held_;
  Vec2 pointer_{0};
  bool pointerMoved_ = false;
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  std::vector<std::string> keysDown_;
  std::vector<std::string> gamepadDown_;
};

}  // namespace engine
