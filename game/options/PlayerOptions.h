#pragma once
// Puts the player's options from the preference store into effect, every frame, so that a
// change from any menu (this game's options panel, the template menu's slider) applies at
// once and every scene that holds one plays by the same settings: look speed and
// inversion, touch controls' size and hand, the picture's brightness and field of view,
// the three volumes and captions. With `player` set, "Unhide" shows dimmed while there is
// no hiding place to leave.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PlayerController;

class PlayerOptions : public engine::Component {
 public:
  engine::Ref<PlayerController> player;

  void Awake() override;
  void Update() override;
  // Every option back to its default.
  void ResetOptions();

 private:
  void Apply();
};

}  // namespace game
