#pragma once
// Input from a script: the harness, bots and tests drive the game through it.
#include <map>
#include <optional>
#include <set>
#include <string>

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
  // The pointer goes down at `position` (pixels) in the next sampled frame.
  void Click(const Vec2& position);
  // Releases everything and zeroes every axis.
  void Clear();

  void Sample(InputFrame& frame) override;

 private:
  std::map<std::string, float> axes_;
  std::set<std::string> pressed_;
  std::set<std::string> held_;
  std::optional<Vec2> click_;
};

}  // namespace engine
