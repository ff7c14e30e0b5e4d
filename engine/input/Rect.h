#pragma once
// A rectangle on the screen: pixels, origin at the top-left corner, y down. The touch
// overlay's buttons and the user interface share it.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 position() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }

  // The left and top edges are inside, the right and bottom edges are not, so that
  // rectangles laid edge to edge never both contain a point.
  bool Contains(const Vec2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

  // The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect Intersect(const Rect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(xMax(), o.xMax()), bottom = std::min(yMax(), o.yMax());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
