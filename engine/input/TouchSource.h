#pragma once
// The touch overlay for phones. The left half of the screen is a virtual stick: the point
// a finger goes down is the stick's centre, and its drag offset over the stick radius
// gives the move axes, clamped to the unit circle. A drag on the right half looks around
// (pixels times the sensitivity into "Mouse X/Y"). On-screen buttons ("Use", "Crouch",
// "Jump", "Unhide") are rectangles that the window draws and this source hit-tests.
// Every other touch going down also presses the user interface's pointer.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/Rect.h"

namespace engine {

struct TouchButton {
  std::string control;
  Rect rect;  // pixels
  bool held = false;
};

// The virtual stick as the window draws it, while a finger is on it.
struct TouchStick {
  Vec2 centre;  // pixels
  Vec2 knob;    // pixels, within the stick radius of the centre
  float radius;
};

class TouchSource : public InputSource {
 public:
  void SetScreenSize(const Vec2& pixels) { screen_ = pixels; }
  const Vec2& screenSize() const { return screen_; }
  // Fractions of the screen (0..1, top-left origin) to pixels, for windows that report those.
  Vec2 ToPixels(const Vec2& normalised) const { return normalised * screen_; }

  // Positions in pixels; `finger` is the window's id for one touch.
  void TouchDown(int finger, const Vec2& position);
  void TouchMove(int finger, const Vec2& position);
  void TouchUp(int finger, const Vec2& position);
  // Every finger lifted (the window lost focus).
  void CancelAll();

  std::vector<TouchButton> buttons() const;
  std::optional<TouchStick> stick() const;

  void Configure(const InputSettings& settings) override;
  void Sample(InputFrame& frame) override;

 private:
  Rect PixelRect(const Rect& fraction) const;

  TouchSettings settings_;
  bool invertY_ = false;
  Vec2 screen_{1280, 720};

  std::optional<int> stickFinger_;
  Vec2 stickCentre_{0};
  Vec2 stickAt_{0};

  std::optional<int> lookFinger_;
  Vec2 lookAt_{0};
  Vec2 lookMotion_{0};

  std::map<int, std::string> buttonFingers_;  // finger -> control
  std::set<std::string> pressed_;             // buttons pressed since the previous sample

  std::optional<int> pointerFinger_;
  Vec2 pointerAt_{0};
  bool pointerPressed_ = false;
};

}  // namespace engine
