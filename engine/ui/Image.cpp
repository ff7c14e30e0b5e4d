/*
 * Registers an image's fields and guards its private fill fraction against bad numbers.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (!std::isnan(amount)) fillAmount_ = Clamp01(amount);
}

CRYPT_REGISTER_TYPE(Image) {
  t.Field("sprite", &Image::sprite);
  t.Field("color", &Image::color);
  t.Field("fillMethod", &Image::fillMethod);
  // Goes through the setter, so a fill amount of 1.5 is held as 1.
  t.Property<float>(
      "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
  t.Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
