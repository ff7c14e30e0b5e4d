#pragma once
// The touch overlay for phones. The left half of the screen is a virtual stick: the point
// a finger goes down is the stick's centre, and its drag offset over the stick radius
// gives the move axes, clamped to the unit circle. A drag on the right half looks around
// (pixels times the sensitivity into "Mouse X/Y"). Left-handed, the halves swap. On-screen
// buttons ("Use", "Crouch", "Jump", "Unhide") are rectangles that the window draws and
// this source hit-tests, laid out for the screen's physical size (TouchLayout.h) unless
// input.json places them itself. Every other touch going down also presses the user
// interface's pointer.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/Rect.h"
#include "engine/input/TouchLayout.h"

namespace engine {

struct TouchButton {
  std::string control;
  Rect rect;  // pixels
  bool held = false;
  // Cannot act now (Unhide while not hidden): drawn faintly, still where it always is.
  bool dimmed = false;
};

// The virtual stick as the window draws it: where a finger holds it, or at rest.
struct TouchStick {
  Vec2 centre;  // pixels
  Vec2 knob;    // pixels, within the stick radius of the centre
  float radius;
};

class TouchSource : public InputSource {
 public:
  void SetScreenSize(const Vec2& pixels) { screen_.size = pixels; }
  const Vec2& screenSize() const { return screen_.size; }
  // The display's density in touch units per millimetre (0: unknown) and its safe area.
  void SetUnitsPerMm(float unitsPerMm) { screen_.unitsPerMm = unitsPerMm; }
  void SetSafeArea(const Rect& area) { screen_.safeArea = area; }
  const TouchScreen& screen() const { return screen_; }
  // The player's size and handedness.
  void SetLayoutOptions(const TouchLayoutOptions& options) { options_ = options; }
  const TouchLayoutOptions& layoutOptions() const { return options_; }
  // A control that cannot act now is drawn dimmed; a press on it still reaches the game.
  void SetDimmed(const std::string& control, bool dimmed);
  // Fractions of the screen (0..1, top-left origin) to pixels, for windows that report those.
  Vec2 ToPixels(const Vec2& normalised) const { return normalised * screen_.size; }

  // Positions in pixels; `finger` is the window's id for one touch.
  void TouchDown(int finger, const Vec2& position);
  void TouchMove(int finger, const Vec2& position);
  void TouchUp(int finger, const Vec2& position);
  // Every finger lifted (the window lost focus).
  void CancelAll();

  std::vector<TouchButton> buttons() const;
  // While a finger holds the stick.
  std::optional<TouchStick> stick() const;
  // Where the stick waits for a thumb.
  TouchStick stickRest() const;
  float stickRadius() const;

  void Configure(const InputSettings& settings) override;
  void Sample(InputFrame& frame) override;

 private:
  Rect PixelRect(const Rect& fraction) const;
  // Control -> rectangle in pixels: input.json's when it places the buttons, else laid out.
  std::map<std::string, Rect> ButtonRects() const;
  bool OnStickSide(const Vec2& position) const;

  TouchSettings settings_;
  bool invertY_ = false;
  TouchScreen screen_;
  TouchLayoutOptions options_;
  std::set<std::string> dimmed_;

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
