#pragma once
// Puts the player's options from the preference store into effect when it wakes and in the
// frame after any of them changes, so that a change from any menu (this game's options
// panel, the template menu's slider) applies at once and every scene that holds one plays
// by the same settings: look speed and inversion, touch controls' size and hand, the
// picture's brightness and field of view, the three volumes and captions. The touch
// buttons show while there is a player and the game runs, so they are set again when the
// player comes or goes and when the game pauses or resumes. With `player` set, "Unhide"
// shows dimmed while there is no hiding place to leave.
#include <cstdint>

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
  bool TouchButtonsWanted();
  void DimUnhide();

  // What the options in effect were read from: the store's revision, and whether the
  // touch buttons were wanted.
  uint64_t appliedRevision_ = 0;
  bool appliedButtons_ = false;
};

}  // namespace game
