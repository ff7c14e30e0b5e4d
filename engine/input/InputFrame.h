#pragma once
// What the input sources report for one sampled frame, merged: axes summed, a button held
// or down when any source says so, and the user interface's pointer.
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct InputFrame {
  // The real seconds since the previous sample. The look axes are rates (units per second),
  // so that the game, which turns by rate times frame time, turns as far whatever the frame
  // rate; pointer sources divide their motion by this.
  float seconds = 0;
  std::unordered_map<std::string, float> axes;
  std::unordered_set<std::string> held;
  // Buttons that went down since the previous sample; a button down is also held.
  std::unordered_set<std::string> down;

  // Device names that went down since the previous sample, bound or not, in sorted order.
  std::vector<std::string> keysDown;
  std::vector<std::string> gamepadDown;

  struct Pointer {
    // Where the pointer was reported this frame, if anywhere (pixels, top-left, y down).
    std::optional<Vec2> position;
    bool down = false;
    bool held = false;
  } pointer;

  void AddAxis(const std::string& name, float value) { axes[name] += value; }
  void Hold(const std::string& button) { held.insert(button); }
  void Press(const std::string& button) {
    held.insert(button);
    down.insert(button);
  }
  // A press places the pointer; mere motion does not move it away from a press.
  void MovePointer(const Vec2& position) {
    if (!pointer.down) pointer.position = position;
  }
  void PressPointer(const Vec2& position) {
    pointer.position = position;
    pointer.down = true;
    pointer.held = true;
  }
  void HoldPointer() { pointer.held = true; }
};

}  // namespace engine
