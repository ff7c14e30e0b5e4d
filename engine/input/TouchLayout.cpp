#include "engine/input/TouchLayout.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// From the outer screen edge inwards and from the top down; the most used button, "Use",
// sits lowest and outermost, where the thumb rests.
constexpr std::array<const char*, 4> kGrid{"Crouch", "Unhide", "Use", "Jump"};     // 2 x 2, row by row
constexpr std::array<const char*, 4> kColumn{"Unhide", "Crouch", "Jump", "Use"};  // 1 x 4, top down

struct Cluster {
  int columns, rows;
  float width, height, gap;
  float Width() const { return static_cast<float>(columns) * width + static_cast<float>(columns - 1) * gap; }
  float Height() const { return static_cast<float>(rows) * height + static_cast<float>(rows - 1) * gap; }
  bool Fits(const Vec2& room) const { return Width() <= room.x && Height() <= room.y; }
};

}  // namespace

float TouchScreen::UnitsPerMm() const {
  if (unitsPerMm > 0) return unitsPerMm;
  return std::max(1.0f, std::min(size.x, size.y)) / kAssumedShortSideMm;
}

Rect TouchScreen::SafeArea() const {
  const Rect whole{0, 0, size.x, size.y};
  if (safeArea.width <= 0 || safeArea.height <= 0) return whole;
  const Rect inside = safeArea.Intersect(whole);
  return inside.width > 0 && inside.height > 0 ? inside : whole;
}

TouchLayout LayOutTouchControls(const TouchScreen& screen, const TouchLayoutOptions& options) {
  const float mm = screen.UnitsPerMm();
  const Rect safe = screen.SafeArea();
  const float scale = std::clamp(options.scale, 0.75f, 1.5f);
  const float height = std::max(kTouchButtonMm * scale, kTouchButtonMinMm) * mm;
  const float gap = kTouchGapMm * mm;
  const float margin = std::min(kTouchMarginMm * mm, std::min(safe.width, safe.height) * 0.05f);
  // Each thumb keeps to its own half, with a gap from the middle.
  const Vec2 room{safe.width * 0.5f - margin - gap, safe.height - 2 * margin};

  // Two by two where it fits. Else one column (a phone held upright), if it leaves the
  // upper part of the screen to the heads-up display; else two by two made narrower while
  // the labels still read; else the column however tall; else the block made smaller.
  const Cluster wide{2, 2, height * kTouchButtonAspect, height, gap};
  const Cluster column{1, 4, wide.width, height, gap};
  Cluster narrow = wide;
  narrow.width = std::max(height * kTouchNarrowAspect, (room.x - gap) * 0.5f);
  Cluster cluster = narrow;
  if (wide.Fits(room)) cluster = wide;
  else if (column.Fits({room.x, room.y * kTouchColumnShare})) cluster = column;
  else if (narrow.Fits(room)) cluster = narrow;
  else if (column.Fits(room)) cluster = column;
  else {
    const float shrink = std::min(room.x / narrow.Width(), room.y / narrow.Height());
    cluster.width *= shrink;
    cluster.height *= shrink;
    cluster.gap *= shrink;
  }

  TouchLayout out;
  const auto& order = cluster.columns == 2 ? kGrid : kColumn;
  const float outer = options.leftHanded ? safe.x + margin : safe.xMax() - margin;
  const float top = safe.yMax() - margin - cluster.Height();
  for (size_t i = 0; i < order.size(); ++i) {
    const int column = static_cast<int>(i) % cluster.columns, row = static_cast<int>(i) / cluster.columns;
    const float fromEdge = static_cast<float>(column) * (cluster.width + cluster.gap);
    const float x = options.leftHanded ? outer + fromEdge : outer - fromEdge - cluster.width;
    const float y = top + static_cast<float>(row) * (cluster.height + cluster.gap);
    out.buttons[order[i]] = {x, y, cluster.width, cluster.height};
  }

  // The stick in the other bottom corner, as large as asked where the half allows.
  out.stickRadius = std::min(kTouchStickMm * scale * mm, std::min(room.x, room.y) * 0.5f);
  const float inset = margin + out.stickRadius;
  out.stickRest = {options.leftHanded ? safe.xMax() - inset : safe.x + inset, safe.yMax() - inset};
  return out;
}

}  // namespace engine
