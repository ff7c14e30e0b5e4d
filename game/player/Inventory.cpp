/*
 * Takes an item into the player's hand and lets it go again, keeping the task chain in step.
 * AddItem looks the id up in the catalogue, hangs the object on the hand anchor named there and,
 * for an item with a follow-up object, moves the stored task counter on and switches that object
 * on. DropItem undoes both, and ReturnItem builds on it. RemoveItem destroys the held object and
 * leaves the counter alone, so a used-up item's step stays done.
 */
#include "game/player/Inventory.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/level/TaskCounter.h"

namespace game {

// The id is also a registered field, so a value loaded from the level is overwritten: play starts
// with empty hands.
void Inventory::Awake() { CurrentItemID = -1; }

// Returns a position in the catalogue, not an id: with ids 7 and 3 listed, asking for 3 gives 1.
// The first of duplicate ids wins, and -1 means no catalogue or no match.
int Inventory::GetDatabaseID(int id) const {
  if (!database) return -1;
  for (size_t i = 0; i < database->Items.size(); ++i)
    if (database->Items[i].id == id) return static_cast<int>(i);
  return -1;
}

bool Inventory::AddItem(int ID, engine::GameObject* ItemGO) {
  if (!ItemGO) return false;
  // A pick-up the catalogue cannot place is refused whole rather than half taken.
  const int index = GetDatabaseID(ID);
  if (index < 0) {
    ReportLevelFault(*this, "item \"" + ItemGO->name() + "\" has id " + std::to_string(ID) +
                                ", which is not in the item catalogue; it cannot be picked up");
    return false;
  }
  const int hand = database->Items[static_cast<size_t>(index)].handPosID;
  // The range is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  if (hand < 0 || hand >= static_cast<int>(handsPos.size()) || !handsPos[static_cast<size_t>(hand)]) {
    ReportLevelFault(*this, "item \"" + ItemGO->name() + "\" uses hand anchor " + std::to_string(hand) +
                                ", which handsPos does not have; it cannot be picked up");
    return false;
  }

  CurrentItem = engine::Ref<engine::GameObject>(ItemGO);
  CurrentItemID = ID;
  item = engine::Ref<Item>(ItemGO->GetComponent<Item>());
  currentHandPos = hand;

  engine::Transform& anchor = *handsPos[static_cast<size_t>(hand)];
  ItemGO->transform().SetParent(&anchor, true);
  ItemGO->transform().SetLocalPosition(engine::Vec3(0));
  ItemGO->transform().SetRotation(anchor.rotation());
  ItemGO->SetLayer(itemCameraLayerID);

  if (item && item->Enable_obj) {
    auto& prefs = world().Get<engine::Preferences>();
    const int counter = ReadTaskCounter(prefs);
    // The counter stops at kLastTask: if that were 5, a 4 would become 5 and a 5 would stay.
    if (counter <= kLastTask - 1) prefs.SetInt(kTaskCounterKey, counter + 1);
    item->Enable_obj->SetActive(true);
  }
  return true;
}

void Inventory::DropItem() {
  engine::GameObject* held = CurrentItem.get();
  if (!held) return;
  held->SetLayer(itemLayerID);
  CurrentItemID = -1;
  held->transform().SetParent(nullptr, true);
  if (auto* body = held->GetComponent<engine::RigidBody>()) body->SetKinematic(false);
  CurrentItem.Reset();
  // `item` still refers to the object just let go, as only AddItem changes it. The counter goes
  // down by one but not below 0.
  if (item && item->Enable_obj) {
    auto& prefs = world().Get<engine::Preferences>();
    const int counter = ReadTaskCounter(prefs);
    if (counter >= 1) prefs.SetInt(kTaskCounterKey, counter - 1);
    item->Enable_obj->SetActive(false);
  }
}

void Inventory::ReturnItem() {
  engine::GameObject* held = CurrentItem.get();
  if (!held) return;
  // DropItem clears CurrentItem and makes the body dynamic, so `held` is fetched before it and the
  // body is made kinematic after it; otherwise the item would fall from the place it is returned
  // to.
  DropItem();
  if (item) held->transform().SetPositionAndRotation(item->foundPosition, item->foundRotation);
  if (auto* body = held->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
}

void Inventory::RemoveItem() {
  engine::GameObject* held = CurrentItem.get();
  if (!held) return;
  world().Destroy(*held);
  CurrentItemID = -1;
  CurrentItem.Reset();
}

void Inventory::PlayItemAnim(const std::string& animName) {
  // The anchor index outlives the item, so a clip can still be played on that hand after the item
  // is dropped or used up.
  if (currentHandPos < 0 || currentHandPos >= static_cast<int>(handsPos.size())) return;
  const auto& anchor = handsPos[static_cast<size_t>(currentHandPos)];
  if (!anchor) return;
  if (auto* player = anchor->GetComponent<engine::AnimationPlayer>()) player->Play(animName);
}

CRYPT_REGISTER_TYPE(Inventory) {
  t.Field("handsPos", &Inventory::handsPos);
  t.Field("database", &Inventory::database).Required();
  t.Field("itemCameraLayerID", &Inventory::itemCameraLayerID).Range(0, 31);
  t.Field("itemLayerID", &Inventory::itemLayerID).Range(0, 31);
  t.Field("CurrentItemID", &Inventory::CurrentItemID);
  t.Field("CurrentItem", &Inventory::CurrentItem);
  t.Field("currentHandPos", &Inventory::currentHandPos);
  t.Field("item", &Inventory::item);
  t.Method("DropItem", &Inventory::DropItem);
  t.Method("ReturnItem", &Inventory::ReturnItem);
  t.Method("RemoveItem", &Inventory::RemoveItem);
  t.Method("PlayItemAnim", &Inventory::PlayItemAnim);
  t.Rule([](const Inventory& inv, engine::LintReport& r) {
    if (!inv.database) return;
    for (const Database& record : inv.database->Items)
      if (record.handPosID < 0 || record.handPosID >= static_cast<int>(inv.handsPos.size()))
        r.Add("handsPos", "item id " + std::to_string(record.id) + " uses hand anchor " +
                              std::to_string(record.handPosID) + ", which handsPos does not have");
  });
}

}  // namespace game
