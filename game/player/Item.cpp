/*
 * Remembers where a pick-up lay and puts its task line on screen when its object becomes active.
 * OnEnable reports the task if the level manager can be found; if not, it leaves a flag and Start
 * tries once more. Inventory::ReturnItem reads the remembered pose.
 */
#include "game/player/Item.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/player/ItemsDatabase.h"

namespace game {

void Item::Awake() {
  foundPosition = transform().position();
  foundRotation = transform().rotation();
}

void Item::OnEnable() {
  // Set afresh at each enabling, so an item switched off by a drop and on again by a pick-up shows
  // its line again.
  taskUnreported_ = !GameManager::Of(world());
  if (!taskUnreported_) ReportTask();
}

void Item::Start() {
  if (taskUnreported_ && GameManager::Of(world())) ReportTask();
  taskUnreported_ = false;
}

// Both callers make sure that a GameManager exists, since the result of Of is dereferenced here
// unchecked.
void Item::ReportTask() {
  // An empty text is still a task: it blanks the line on screen.
  if (Task) GameManager::Of(world())->SetTaskText(*Task, &gameObject());
}

CRYPT_REGISTER_TYPE(Item) {
  t.Field("itemID", &Item::itemID);
  t.Field("itemName", &Item::itemName);
  t.Field("pickupSound", &Item::pickupSound);
  t.Field("Enable_obj", &Item::Enable_obj);
  t.Field("Task", &Item::Task);
  t.Rule([](const Item& item, engine::LintReport& r) {
    if (!item.GetComponent<engine::RigidBody>()) r.Add("", "a pick-up needs a RigidBody on its object");
    const auto catalogues = item.gameObject().scene().FindObjectsOfType<ItemsDatabase>(true);
    // One matching record in any of the scene's catalogues is enough.
    bool listed = false;
    for (const ItemsDatabase* db : catalogues)
      for (const Database& record : db->Items) listed = listed || record.id == item.itemID;
    if (!listed) r.Add("itemID", "item id " + std::to_string(item.itemID) + " is not in the item catalogue");
  });
}

}  // namespace game
