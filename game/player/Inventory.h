#pragma once
// What the player holds: at most one item, at one of the hand anchors in front of the camera.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/player/Item.h"
#include "game/player/ItemsDatabase.h"

namespace game {

class Inventory : public engine::Component {
 public:
  // The hand anchors (children of the camera); each may carry an animation player.
  std::vector<engine::Ref<engine::Transform>> handsPos;
  engine::Ref<ItemsDatabase> database;
  // The held item's id; -1 when the hands are empty.
  int CurrentItemID = -1;
  engine::Ref<engine::GameObject> CurrentItem;
  int itemCameraLayerID = 0;
  int itemLayerID = 0;
  // Anchor of the last item picked up; kept after it is dropped or used up.
  int currentHandPos = 0;
  // The last item picked up; never cleared.
  engine::Ref<Item> item;

  void Awake() override;

  // False when the pick-up is refused (an id the catalogue cannot place): then nothing
  // changes but the one logged fault.
  bool AddItem(int ID, engine::GameObject* ItemGO);
  void DropItem();
  // Drops the held item back where it was found, still and in place: a restart that keeps
  // the world's progress takes it from the player, and its step becomes the current one.
  void ReturnItem();
  void RemoveItem();
  void PlayItemAnim(const std::string& animName);
  int GetDatabaseID(int id) const;
};

}  // namespace game
