/*
 * Turns anchors, pivot and offsets into screen pixels. LayoutOf climbs the parents until it meets
 * a Canvas or the root, then LayoutWithin resolves one level at a time on the way back down, with
 * Place doing the arithmetic. Nothing is cached here, so each call uses the current fields.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// With an 800 by 600 parent at the origin, scale 2 and default fields, the anchor span is empty,
// the size is 200 by 200, the pivot point is (400, 300) and the corner is (300, 200).
Rect Place(const UiRect& r, const UiLayout& parent) {
  const Vec2 origin = parent.rect.position(), size = parent.rect.size();
  const Vec2 spanMin = origin + r.anchorMin * size;
  const Vec2 spanSize = (r.anchorMax - r.anchorMin) * size;
  const Vec2 rectSize = spanSize + r.sizeDelta * parent.scale;
  const Vec2 pivotPoint = spanMin + spanSize * r.pivot + r.anchoredPosition * parent.scale;
  const Vec2 corner = pivotPoint - rectSize * r.pivot;
  return {corner.x, corner.y, rectSize.x, rectSize.y};
}

}  // namespace

UiLayout LayoutWithin(const UiLayout* parent, const Canvas* canvas, const UiRect* rect, const Vec2& screen) {
  // A Canvas restarts the layout: the parent's rectangle and scale, and any UiRect beside it, are
  // ignored.
  if (canvas) return {{0, 0, screen.x, screen.y}, canvas->ScaleFactor(screen)};
  UiLayout layout = parent ? *parent : UiLayout{{0, 0, screen.x, screen.y}, 1.0f};
  // The layout still holds the parent's rectangle when Place reads it; the scale passes down
  // unchanged.
  if (rect) layout.rect = Place(*rect, layout);
  return layout;
}

UiLayout LayoutOf(const GameObject& object, const Vec2& screen) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return LayoutWithin(nullptr, canvas, nullptr, screen);
  const Transform* parent = object.transform().parent();
  if (!parent) return LayoutWithin(nullptr, nullptr, object.GetComponent<UiRect>(), screen);
  const UiLayout above = LayoutOf(parent->gameObject(), screen);
  return LayoutWithin(&above, nullptr, object.GetComponent<UiRect>(), screen);
}

Rect UiRect::ScreenRect(const Vec2& screenSize) const { return LayoutOf(gameObject(), screenSize).rect; }

CRYPT_REGISTER_TYPE(UiRect) {
  t.Field("anchorMin", &UiRect::anchorMin);
  t.Field("anchorMax", &UiRect::anchorMax);
  t.Field("pivot", &UiRect::pivot);
  t.Field("anchoredPosition", &UiRect::anchoredPosition);
  t.Field("sizeDelta", &UiRect::sizeDelta);
}

}  // namespace engine
