#pragma once
// A door that swings open towards the side it was used from, closes again, and refuses
// while it is key-locked or still held by padlocks. Its sides (DoorSiders) are what the
// player's probe and the stalker use.
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/nav/NavDoorway.h"
#include "engine/reflect/FieldCodec.h"
#include "game/common/Sound.h"

namespace game {

// How a door stands. Open doors remember the side they swung towards, because that
// chooses the clip that closes them.
enum class DoorState { closed = 0, openA = 1, openB = 2 };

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
  // openA when opened from side 0 (with openNameA), openB from any other side.
  DoorState state = DoorState::closed;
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

template <> struct engine::EnumNames<game::DoorState> {
  static constexpr std::pair<const char*, int> values[] = {{"closed", 0}, {"openA", 1}, {"openB", 2}};
};
