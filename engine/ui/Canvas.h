#pragma once
// The root of a user interface: its rectangle is the whole screen, and every UiRect under
// it is laid out in reference pixels scaled to the screen. The scale is a blend in log space
// of width and height ratios, so at matchWidthOrHeight 0.5 a screen twice as wide but
// equally tall scales by sqrt(2): scale = 2^lerp(log2(w / refW), log2(h / refH), match).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  // Off: one reference pixel is one screen pixel.
  bool scaleWithScreenSize = true;
  // 0 follows the width, 1 the height.
  float matchWidthOrHeight = 0.5f;
  // On a root object: interfaces of a higher order draw above those of a lower one and
  // take the pointer first, whatever their scene. Without it a kept interface (drawn
  // first) would lie under every level's own. Read as the level sets it: a change at run
  // time shows once the interface's hierarchy next changes.
  int sortingOrder = 0;

  float ScaleFactor(const Vec2& screenSize) const;
};

}  // namespace engine
