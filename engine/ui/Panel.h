#pragma once
// A screen of the interface (a menu, the pause screen, a hint) that the game shows and hides
// with SetActive. Panels are traced: the trace records every "active" change of their
// objects, so a run's trace says what the player was shown. `color` fills the panel's
// rectangle behind its content; fully transparent (the default) draws nothing.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Panel : public Component {
 public:
  Color color{0, 0, 0, 0};

  void Awake() override;
};

}  // namespace engine
