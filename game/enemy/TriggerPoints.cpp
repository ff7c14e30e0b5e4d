/*
 * Narrows trigger events to the player and routes them by TriggerType: leaving acts only on a
 * Trap, entering only on a FinalPoint.
 */
#include "game/enemy/TriggerPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerTag.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace game {

namespace {
bool IsPlayer(const engine::Collider& other) { return other.gameObject().tag() == engine::kPlayerTag; }
}  // namespace

void TriggerPoints::OnEnable() {
  if (!IsShowTask) return;
  if (auto manager = GameManager::Of(world())) manager->SetTaskText(Task, &gameObject());
}

void TriggerPoints::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other) && TriggerType == Trigger::Trap && CageTrap) CageTrap->TrapOn();
}

void TriggerPoints::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || TriggerType != Trigger::FinalPoint) return;
  auto manager = GameManager::Of(world());
  // Returning before the switch-off leaves the point active, so a later entry can still start the
  // reveal once a manager exists.
  if (!manager) return;
  manager->ShowSkelton();
  gameObject().SetActive(false);
}

CRYPT_REGISTER_TYPE(TriggerPoints) {
  t.Field("IsShowTask", &TriggerPoints::IsShowTask);
  t.Field("Task", &TriggerPoints::Task);
  t.Field("CageTrap", &TriggerPoints::CageTrap);
  t.Field("TriggerType", &TriggerPoints::TriggerType);
  t.Rule([](const TriggerPoints& p, engine::LintReport& r) {
    // Trap is the default type, so a point placed just to show its task is reported too unless its
    // type is set to FinalPoint.
    if (p.TriggerType == TriggerPoints::Trigger::Trap && !p.CageTrap)
      r.Add("CageTrap", "a Trap point without a cage does nothing when the player leaves it");
  });
}

}  // namespace game
