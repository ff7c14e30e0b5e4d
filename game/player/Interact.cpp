/*
 * Turns the object under the view ray into one action when "Use" is pressed. Each frame Update
 * casts the ray, switches the two screen marks from the result and, on the press, passes the
 * target to Use, which stops at the first component it recognises. The lock and door branches
 * compare the id they need with the one in the shared Inventory and spend the held item through
 * it.
 */
#include "game/player/Interact.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/player/InteractCallEvent.h"
#include "game/player/PlayerController.h"
#include "game/world/DoorSiders.h"
#include "game/world/Lock.h"

namespace game {

void Interact::Awake() {
  if (inventory) player = engine::Ref<PlayerController>(inventory->GetComponent<PlayerController>());
}

engine::GameObject* Interact::RayCastCheck() {
  const auto hit = world().Get<engine::Physics>().Raycast(transform().position(), transform().forward(), rayDistance,
                                                          interactLayers);
  if (!hit || !hit->gameObject) return nullptr;
  // Only the nearest hit counts: an untagged object in front hides a tagged one behind it.
  return hit->gameObject->tag() == interactTag ? hit->gameObject : nullptr;
}

void Interact::ShowUseButton(bool show) {
  if (interactButton) interactButton->SetEnabled(show);
  if (TargetImage) TargetImage->SetEnabled(!show);
}

void Interact::Update() {
  engine::GameObject* target = RayCastCheck();
  ShowUseButton(target != nullptr);
  if (!target || !world().Get<engine::Input>().GetButtonDown("Use")) return;
  Use(*target);
}

void Interact::Use(engine::GameObject& target) {
  if (!inventory) {
    ReportLevelFault(*this, "inventory is not set");
    return;
  }
  // Each branch returns, so an object with both an event and an Item runs only its event and is
  // not picked up.
  if (auto* callEvent = target.GetComponent<InteractCallEvent>()) {
    callEvent->interactEvent.Invoke();
    return;
  }
  if (auto* pickup = target.GetComponent<Item>()) {
    // The sound plays only once the inventory has accepted the item, and at this object's position
    // rather than the item's.
    if (inventory->AddItem(pickup->itemID, &target)) PlaySoundAt(world(), pickup->pickupSound, transform().position());
    return;
  }
  if (auto* lock = target.GetComponent<Lock>()) {
    // An open lock ignores further uses, so a second press cannot spend another item.
    if (inventory->CurrentItemID != lock->needItem || lock->isOpen) return;
    if (lock->removeAfterOpen) inventory->RemoveItem();
    // This works even after RemoveItem: the clip plays on the hand anchor, and currentHandPos
    // outlives the item.
    if (lock->playItemAnim && player && player->inventory) player->inventory->PlayItemAnim(lock->itemAnimation);
    lock->UnlockLock();
    return;
  }
  if (auto* side = target.GetComponent<DoorSiders>()) {
    Door* door = side->genDoor.get();
    if (!door) {
      ReportLevelFault(*side, "genDoor is not set");
      return;
    }
    // A locked door met with the wrong item takes the same path as an unlocked one: the door side
    // decides what happens.
    if (door->locked && inventory->CurrentItemID == door->keyID) {
      inventory->RemoveItem();  // the key is used up; the door opens on the next use
      door->UnlockDoor();
    } else {
      side->InteractWithDoor();
    }
  }
}

CRYPT_REGISTER_TYPE(Interact) {
  t.Field("rayDistance", &Interact::rayDistance);
  t.Field("interactLayers", &Interact::interactLayers);
  t.Field("interactTag", &Interact::interactTag);
  t.Field("inventory", &Interact::inventory).Required();
  t.Field("interactButton", &Interact::interactButton).Required();
  t.Field("TargetImage", &Interact::TargetImage).Required();
  t.Field("player", &Interact::player);
}

}  // namespace game
