#pragma once
// A clickable rectangle: the pointer (mouse or touch) going down over it clicks it, as do
// the "Click" operation (harness, console, events) and game code. Its look comes from an
// Image and a Text on it or its children.
#include "engine/ui/UiElement.h"
#include "engine/reflect/Event.h"

namespace engine {

class Button : public UiElement {
 public:
  Button() : UiElement(UiDrawKind::Button) {}

  bool interactable = true;
  Event onClick;

  // Runs onClick when interactable, enabled and on an active object.
  void Click();
};

}  // namespace engine
