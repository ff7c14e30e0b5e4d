#pragma once
// A value between minValue and maxValue, set by the pointer (pressing and dragging along
// the slider's rectangle, left to right), by game code or by the "SetValue" operation.
// onValueChanged runs with no argument when the value changes; listeners read value().
#include "engine/ui/UiElement.h"
#include "engine/reflect/Event.h"

namespace engine {

class Slider : public UiElement {
 public:
  Slider() : UiElement(UiDrawKind::Slider) {}

  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  Event onValueChanged;

  // Clamped to the range (not-a-number is ignored); runs onValueChanged when the value changes.
  void SetValue(float value);
  // Clamped, without running onValueChanged (level data, restoring settings).
  void SetValueWithoutNotify(float value);
  // Always within the current range.
  float value() const;
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;

 private:
  float Clamped(float v) const;

  float value_ = 0;
};

}  // namespace engine
