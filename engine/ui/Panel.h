#pragma once
// A screen of the interface (a menu, the pause screen, a hint) that the game shows and hides
// with SetActive. Panels are traced: the trace records every "active" change of their
// objects, so a run's trace says what the player was shown. `color` fills the panel's
// rectangle behind its content; fully transparent (the default) draws nothing.
#include "engine/core/Color.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Panel : public UiElement {
 public:
  Panel() : UiElement(UiDrawKind::Rect) {}

  Color color{0, 0, 0, 0};

  void Awake() override;
};

}  // namespace engine
