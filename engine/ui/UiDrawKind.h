#pragma once
// What one item of the draw list is (UiDrawItem.h has the fields each kind uses).
namespace engine {

enum class UiDrawKind {
  Rect,       // a Panel's background: rect, color
  Image,      // rect, color, sprite (none: a plain rectangle), fillAmount, fillMethod
  Text,       // rect, color, text, fontSize, alignment
  Button,     // a Button's state over its rect: interactable, hovered, pressed
  Slider,     // rect, value (0..1 along the rect, left to right), interactable, hovered
  Indicator,  // position, angle, onScreen, color, sprite (the icon), rect (the icon's square)
  GuiButton,  // an immediate button: rect, text, fontSize, bold, color (the text colour), hovered, pressed
};

}  // namespace engine
