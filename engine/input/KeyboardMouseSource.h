#pragma once
// The keyboard and the mouse, fed by the window with key names (controls::IsKey: "W",
// "Space", "Left Ctrl", "Mouse Left", ...) and mouse motion. Bound keys become the move
// axes and the buttons; mouse motion times the sensitivity becomes the look axes; the
// cursor and the left button are the user interface's pointer.
#include <set>
#include <string>

#include "engine/input/InputSource.h"

namespace engine {

class KeyboardMouseSource : public InputSource {
 public:
  // Repeats of a key already down are not new presses.
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  // The cursor's position and its motion since the previous event, in pixels (y down).
  void MouseMoved(const Vec2& position, const Vec2& delta);
  // Lets go of every key (the window lost focus).
  void ReleaseAll();

  void Configure(const InputSettings& settings) override;
  void Sample(InputFrame& frame) override;

 private:
  bool AnyHeld(const std::vector<std::string>& keys) const;
  bool AnyPressed(const std::vector<std::string>& keys) const;

  KeyboardMouseSettings settings_;
  bool invertY_ = false;
  std::set<std::string> held_;
  std::set<std::string> pressed_;  // went down since the previous sample
  Vec2 position_{0};
  Vec2 motion_{0};
  bool moved_ = false;
};

}  // namespace engine
