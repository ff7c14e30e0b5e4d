#pragma once
// Where the touch controls sit on a screen, worked out from its physical size: buttons of
// at least 9 mm a side (a fingertip), wider than tall so their labels fit, a thumb's gap
// apart, inside the screen's safe area (clear of notches and rounded corners), in the
// corner under the right thumb (the left one for left-handed players). The move stick
// rests in the other bottom corner, where the other thumb starts.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Rect.h"

namespace engine {

struct TouchScreen {
  Vec2 size{1280, 720};  // in the units touches are reported in
  // Units per millimetre; 0 when the display does not say, and then a phone is assumed:
  // the short side taken as kAssumedShortSideMm.
  float unitsPerMm = 0;
  // Empty (zero size) for the whole screen.
  Rect safeArea;

  static constexpr float kAssumedShortSideMm = 68;
  float UnitsPerMm() const;
  Rect SafeArea() const;
};

struct TouchLayoutOptions {
  // Bigger or smaller controls, 0.75..1.5 of the standard size; never below a fingertip.
  float scale = 1;
  bool leftHanded = false;
  // Off while nothing is there to steer (a menu is up, or time stands still): the buttons
  // are then neither drawn nor hit, so a tap reaches the menu's own buttons beneath.
  bool buttons = true;
};

struct TouchLayout {
  std::map<std::string, Rect> buttons;
  Vec2 stickRest{0};  // where the stick is drawn before a finger lands
  float stickRadius = 0;
};

// The standard sizes, in millimetres.
inline constexpr float kTouchButtonMinMm = 9;
inline constexpr float kTouchButtonMm = 12;
inline constexpr float kTouchGapMm = 3;
inline constexpr float kTouchMarginMm = 4;
inline constexpr float kTouchStickMm = 12;
// Buttons are this much wider than tall, for six-letter labels; where room is short, no
// less than the narrow aspect, at which the labels still read.
inline constexpr float kTouchButtonAspect = 1.5f;
inline constexpr float kTouchNarrowAspect = 1.25f;
// Of the height, what a column of buttons may take before a narrower block is preferred.
inline constexpr float kTouchColumnShare = 0.6f;

TouchLayout LayOutTouchControls(const TouchScreen& screen, const TouchLayoutOptions& options);

}  // namespace engine
