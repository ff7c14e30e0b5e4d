#pragma once
// A door that swings open towards the side it was used from, closes again, and refuses
// while it is key-locked or still held by padlocks. Its sides (DoorSiders) are what the
// player's probe and the stalker use.
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/nav/NavDoorway.h"
#include "game/common/Sound.h"

namespace game {

class Door : public engine::Component {
 public:
  engine::Ref<engine::AnimationPlayer> animationDoor;
  std::string openNameA;
  std::string openNameB;
  std::string closeNameA;
  std::string closeNameB;
  std::string tryOpenName;
  bool locked = false;
  SoundClip openSound;
  SoundClip closeSound;
  SoundClip tryOpenSound;
  SoundClip unlockSound;
  int keyID = 0;
  // 0 closed, 1 open with openNameA (used from side 0), 2 open with openNameB.
  int state = 0;
  // Padlocks still holding the door shut.
  int locksCount = 0;
  // The doorway in the navmesh: closed to walkers while padlocks hold the door, so the
  // stalker walks up to a padlocked door but never through it. A door that is merely
  // closed or key-locked stays passable: the stalker opens it as it comes.
  engine::Ref<engine::NavDoorway> passage;

  void Awake() override;
  void Start() override;

  void InteractDoor(int sideID);
  void UnlockDoor();
  // Releases the door's rigid body once no padlocks remain.
  void UpdateState();
  // Re-applies a restored state and lock count.
  void LoadState();

 private:
  void PlayClip(const std::string& name);
  void ReleaseBodyIfUnlocked();
  void SyncPassage();
};

}  // namespace game
