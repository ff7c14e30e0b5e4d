#pragma once
// Removes its object a set time of game time after it starts (a frozen game keeps it).
#include "engine/core/Component.h"

namespace game {

class DestroyDelay : public engine::Component {
 public:
  float destroyDelay = 0;

  void Start() override;
  engine::Sequence WaitAndDestroy();
};

}  // namespace game
