#pragma once
// A sprite (or a plain rectangle without one) tinted by `color` over the object's
// rectangle, optionally only partly filled: a health bar, a hold-to-open ring. Shown while
// the component is enabled.
#include <memory>

#include "engine/core/Color.h"
#include "engine/ui/UiElement.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

template <> struct EnumNames<FillMethod> {
  static constexpr std::pair<const char*, int> values[] = {
      {"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"radial", 3}};
};

class Image : public UiElement {
 public:
  Image() : UiElement(UiDrawKind::Image) {}

  std::shared_ptr<const Sprite> sprite;
  Color color;
  FillMethod fillMethod = FillMethod::None;

  // Clamped to 0..1; not-a-number is ignored.
  void SetFillAmount(float amount);
  float fillAmount() const { return fillAmount_; }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
