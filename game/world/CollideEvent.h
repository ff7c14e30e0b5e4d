#pragma once
// Plays a thud where its object is when it hits something harder than 2 units per second.
#include "engine/core/Component.h"
#include "game/common/Sound.h"

namespace game {

class CollideEvent : public engine::Component {
 public:
  SoundClip collideSound;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
