#pragma once
// A padlock fastened to a door: the right item opens it, it drops off under physics, and
// its door has one lock fewer holding it shut.
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "game/common/Sound.h"
#include "game/world/Door.h"

namespace game {

class Lock : public engine::Component {
 public:
  engine::Ref<Door> door;
  // The item id that opens it; -1 means empty hands.
  int needItem = 0;
  bool removeAfterOpen = false;
  bool isOpen = false;
  engine::Ref<engine::AnimationPlayer> lockAnimation;
  std::string unlockAnim;
  bool playItemAnim = false;
  std::string itemAnimation;
  SoundClip unlockSound;

  void UnlockLock();
  // What is seen of the opening: the lock falls and plays its clip.
  void UnlockEvent();
  void LoadState();
};

}  // namespace game
