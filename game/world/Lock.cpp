/*
 * Opens a padlock in two parts. UnlockLock does the bookkeeping, lowering the door's count and
 * setting isOpen, then calls UnlockEvent for the fall and the clip. LoadState repeats only
 * UnlockEvent for a lock restored as open, so the door's count is not lowered a second time and
 * the sound stays silent.
 */
#include "game/world/Lock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"

namespace game {

void Lock::UnlockLock() {
  if (door) {
    // The count must drop before UpdateState reads it: from 1 to 0 frees the door's body and opens
    // its passage, from 2 to 1 keeps the door held.
    door->locksCount -= 1;
    door->UpdateState();
  }
  isOpen = true;
  PlaySoundAt(world(), unlockSound, transform().position());
  UnlockEvent();
}

void Lock::UnlockEvent() {
  if (auto* body = GetComponent<engine::RigidBody>()) {
    // A padlock hung on a moving door would follow it; let go so that it drops free.
    if (transform().parent()) transform().SetParent(nullptr, true);
    body->SetKinematic(false);
  } else {
    ReportLevelFault(*this, "a lock needs a RigidBody to fall");
  }
  if (lockAnimation) lockAnimation->Play(unlockAnim);
}

void Lock::LoadState() {
  if (isOpen) UnlockEvent();
}

CRYPT_REGISTER_TYPE(Lock) {
  t.Field("door", &Lock::door);
  t.Field("needItem", &Lock::needItem);
  t.Field("removeAfterOpen", &Lock::removeAfterOpen);
  t.Field("isOpen", &Lock::isOpen);
  // The lock's own player when it has one; otherwise the level's choice stands.
  t.Sibling("lockAnimation", &Lock::lockAnimation);
  t.Field("unlockAnim", &Lock::unlockAnim);
  t.Field("playItemAnim", &Lock::playItemAnim);
  t.Field("itemAnimation", &Lock::itemAnimation);
  t.Field("unlockSound", &Lock::unlockSound);
  t.Method("UnlockLock", &Lock::UnlockLock);
  t.Method("UnlockEvent", &Lock::UnlockEvent);
  t.Method("LoadState", &Lock::LoadState);
  t.Rule([](const Lock& lock, engine::LintReport& r) {
    if (!lock.GetComponent<engine::RigidBody>()) r.Add("", "a lock needs a RigidBody on its object to fall");
    // An assigned player is checked first, then one on the lock's own object; an empty unlockAnim
    // is accepted.
    const auto* player = lock.lockAnimation ? lock.lockAnimation.get() : lock.GetComponent<engine::AnimationPlayer>();
    if (player && !lock.unlockAnim.empty() && !player->HasClip(lock.unlockAnim))
      r.Add("unlockAnim", "clip \"" + lock.unlockAnim + "\" is not on the lock's animation player");
  });
}

}  // namespace game
