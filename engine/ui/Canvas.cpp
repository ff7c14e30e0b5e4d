/*
 * Computes the factor from reference pixels to screen pixels and registers the canvas fields by
 * name.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

float Canvas::ScaleFactor(const Vec2& screen) const {
  // Sizes of zero or less would break the division or the logarithm, so they give a scale of 1.
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
      screen.y <= 0)
    return 1.0f;
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  const float match = Clamp01(matchWidthOrHeight);
  // A 2560 by 360 screen against 1280 by 720 gives w = 1 and h = -1; at match 0.5 they cancel to a
  // scale of 1, where averaging the ratios 2 and 0.5 would give 1.25.
  return std::exp2(w + (h - w) * match);
}

CRYPT_REGISTER_TYPE(Canvas) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0, 1);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
