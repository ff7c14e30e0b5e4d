#pragma once
// A line or block of text in the object's rectangle. Shown while the component is enabled.
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiElement.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <> struct EnumNames<TextAlignment> {
  static constexpr std::pair<const char*, int> values[] = {{"left", 0}, {"center", 1}, {"right", 2}};
};

class Text : public UiElement {
 public:
  Text() : UiElement(UiDrawKind::Text) {}

  std::string text;
  // Reference pixels; the canvas scale applies.
  float fontSize = 14;
  Color color;
  TextAlignment alignment = TextAlignment::Left;
};

}  // namespace engine
