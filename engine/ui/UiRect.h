#pragma once
// Where a user interface object sits, relative to its parent's rectangle, as in common
// engines' rect transforms. Screen coordinates are pixels with the origin at the top-left
// corner and y down; anchors and the pivot are fractions of the parent rectangle from its
// top-left corner, so (0, 0) is top-left and (1, 1) bottom-right.
//
//   the anchors span  [parent.pos + anchorMin * parent.size, parent.pos + anchorMax * parent.size]
//   size            = anchor span size + sizeDelta * scale
//   pivot point     = anchor span pos + anchor span size * pivot + anchoredPosition * scale
//   rectangle       = pivot point - size * pivot, of that size
//
// `scale` is the Canvas's scale factor. The parent rectangle is the parent object's: the
// whole screen for a Canvas, its UiRect's, or (without either) the parent's own parent
// rectangle. The Transform's position, rotation and scale play no part.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  Rect ScreenRect(const Vec2& screenSize) const;
};

// An object's laid-out rectangle and the canvas scale that applies to it.
struct UiLayout {
  Rect rect;
  float scale = 1;
};

// For any object: a Canvas fills the screen, a UiRect is laid out in its parent, and an
// object with neither takes its parent's rectangle (the screen at the root).
UiLayout LayoutOf(const GameObject& object, const Vec2& screenSize);
// The same for an object whose Canvas and UiRect (either may be null) are known, inside its
// parent's layout (null at the root).
UiLayout LayoutWithin(const UiLayout* parent, const Canvas* canvas, const UiRect* rect, const Vec2& screenSize);

}  // namespace engine
