#pragma once
// A cage trap. Armed by its trap point, it drops ("Hitin") and lifts again 5 seconds later
// ("Hitout") unless the player was already inside; a player who steps into the cage's own
// trigger volume loses the level 3 seconds later, whether the cage is down or not.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

class Traps : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  // The cage is down.
  bool isTriggered = false;
  // The player has entered the cage's volume; kept until the level is loaded again.
  bool isPlayerTraped = false;

  void OnTriggerEnter(engine::Collider& other) override;

  void TrapOn();
  void TrapHide();
  void TriggerCall();

 private:
  void Pull(const char* trigger);
};

}  // namespace game
