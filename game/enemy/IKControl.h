#pragma once
// Turns the stalker's head, eyes and upper body towards the player while switched on
// (from the bed strike until the enemy is restarted).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

class IKControl : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  bool ikActive = false;
  // The player's object: its position is the look target.
  engine::Ref<engine::Transform> lookObj;

  void Start() override;
  void OnAnimatorIK(int layer) override;
};

}  // namespace game
