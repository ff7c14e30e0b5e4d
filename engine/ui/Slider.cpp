/*
 * Holds a slider's number within its range by clamping on both write and read, because the range
 * fields are public and can change after a value is stored.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

float Slider::Clamped(float v) const {
  // std::clamp needs its low bound first, so a reversed range of 10 to 0 still clamps to 0..10.
  return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  // Taken through value(), so a stored 5 under a maximum lowered to 3 counts as 3, and setting 3
  // raises no event.
  const float before = value();
  value_ = Clamped(v);
  if (value_ != before) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isnan(v)) value_ = Clamped(v);
}

float Slider::value() const { return Clamped(value_); }

float Slider::normalizedValue() const {
  // An empty range gives 0 instead of dividing by zero.
  return maxValue == minValue ? 0.0f : (value() - minValue) / (maxValue - minValue);
}

CRYPT_REGISTER_TYPE(Slider) {
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("interactable", &Slider::interactable);
  t.Property<float>(
      "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
