/*
 * Turns each use of the door into a sound, a clip and a new state, refusing while the key lock or
 * a padlock holds. Padlocks lower locksCount from outside and then call UpdateState, which brings
 * the rigid body and the navmesh passage into line with the count. LoadState does the same from
 * restored fields and replays the opening clip. It has to run after Awake, which resets state to
 * closed.
 */
#include "game/world/Door.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"

namespace game {

void Door::Awake() { state = DoorState::closed; }

void Door::Start() { SyncPassage(); }

void Door::SyncPassage() {
  if (passage) passage->SetClosed(locksCount != 0);
}

void Door::PlayClip(const std::string& name) {
  if (animationDoor) animationDoor->Play(name);
  else ReportLevelFault(*this, "animationDoor is not set");
}

void Door::InteractDoor(int sideID) {
  if (!animationDoor) {
    ReportLevelFault(*this, "animationDoor is not set");
    return;
  }
  // A use during a running clip is dropped, the refused-opening clip included, so state cannot
  // change halfway through a swing.
  if (animationDoor->IsPlaying()) return;
  const engine::Vec3 here = transform().position();
  if (locked || locksCount != 0) {
    PlaySoundAt(world(), tryOpenSound, here);
    PlayClip(tryOpenName);
    return;
  }
  if (state != DoorState::closed) {
    PlaySoundAt(world(), closeSound, here);
    // The closing clip follows the remembered state, not sideID: a door opened from side 0 closes
    // with closeNameA even when used from side 1. State must therefore be read before the next
    // line resets it.
    PlayClip(state == DoorState::openA ? closeNameA : closeNameB);
    state = DoorState::closed;
    return;
  }
  PlaySoundAt(world(), openSound, here);
  if (sideID == 0) {
    PlayClip(openNameA);
    state = DoorState::openA;
  } else {
    PlayClip(openNameB);
    state = DoorState::openB;
  }
}

// Clears the key lock only; while locksCount is not 0, InteractDoor still refuses.
void Door::UnlockDoor() {
  PlaySoundAt(world(), unlockSound, transform().position());
  locked = false;
}

void Door::ReleaseBodyIfUnlocked() {
  if (locksCount > 0) return;
  if (auto* body = GetComponent<engine::RigidBody>()) body->SetKinematic(false);
}

void Door::UpdateState() {
  ReleaseBodyIfUnlocked();
  SyncPassage();
}

void Door::LoadState() {
  if (animationDoor) {
    // A closed door plays nothing here, as Awake and the level already leave it closed.
    if (state == DoorState::openA) animationDoor->Play(openNameA);
    else if (state == DoorState::openB) animationDoor->Play(openNameB);
  }
  ReleaseBodyIfUnlocked();
  SyncPassage();
}

CRYPT_REGISTER_TYPE(Door) {
  t.Field("animationDoor", &Door::animationDoor).Required();
  t.Field("openNameA", &Door::openNameA);
  t.Field("openNameB", &Door::openNameB);
  t.Field("closeNameA", &Door::closeNameA);
  t.Field("closeNameB", &Door::closeNameB);
  t.Field("tryOpenName", &Door::tryOpenName);
  t.Field("locked", &Door::locked);
  t.Field("openSound", &Door::openSound);
  t.Field("closeSound", &Door::closeSound);
  t.Field("tryOpenSound", &Door::tryOpenSound);
  t.Field("unlockSound", &Door::unlockSound);
  t.Field("keyID", &Door::keyID);
  t.Field("state", &Door::state);
  t.Field("locksCount", &Door::locksCount);
  t.Field("passage", &Door::passage);
  t.Method("InteractDoor", &Door::InteractDoor);
  t.Method("UnlockDoor", &Door::UnlockDoor);
  t.Method("UpdateState", &Door::UpdateState);
  t.Method("LoadState", &Door::LoadState);
  t.Rule([](const Door& d, engine::LintReport& r) {
    if (!d.animationDoor) return;
    for (auto [field, clip] : {std::pair{"openNameA", &d.openNameA}, {"openNameB", &d.openNameB},
                               {"closeNameA", &d.closeNameA}, {"closeNameB", &d.closeNameB},
                               {"tryOpenName", &d.tryOpenName}})
      if (!d.animationDoor->HasClip(*clip))
        r.Add(field, "clip \"" + *clip + "\" is not on the door's animation player");
  });
}

}  // namespace game
