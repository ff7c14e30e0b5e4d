/*
 * Drives one cage through two independent paths that share isPlayerTraped. Entering the trigger
 * volume sets that flag and schedules the loss, while TrapOn reads it at the moment of the drop to
 * decide whether a lift follows. Both delays go through Invoke, so the loss and the automatic lift
 * come later than the call that asks for them.
 */
#include "game/enemy/Traps.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerTag.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/level/GameManager.h"

namespace game {

namespace {
constexpr float kCaughtSeconds = 3;
constexpr float kLiftSeconds = 5;
}  // namespace

void Traps::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != engine::kPlayerTag) return;
  isPlayerTraped = true;
  Invoke(&Traps::TriggerCall, kCaughtSeconds);
}

// The callers change isTriggered before they come here, so without an animator the trap's state
// still advances and only the movement is missing.
void Traps::Pull(const char* trigger) {
  if (_animator) _animator->SetTrigger(trigger);
  else ReportLevelFault(*this, "_animator is not set; the cage does not move");
}

void Traps::TrapOn() {
  // A call while the cage is down is ignored, so it neither replays the drop nor schedules a
  // second lift.
  if (isTriggered) return;
  isTriggered = true;
  Pull("Hitin");
  // A player already inside keeps the cage down for good.
  if (!isPlayerTraped) Invoke(&Traps::TrapHide, kLiftSeconds);
}

void Traps::TrapHide() {
  if (!isTriggered) return;
  isTriggered = false;
  Pull("Hitout");
}

void Traps::TriggerCall() {
  if (auto manager = GameManager::Of(world())) manager->GameOver();
  else ReportLevelFault(*this, "the level has no GameManager; the cage cannot end it");
}

CRYPT_REGISTER_TYPE(Traps) {
  t.Field("_animator", &Traps::_animator);
  t.Field("isTriggered", &Traps::isTriggered);
  t.Field("isPlayerTraped", &Traps::isPlayerTraped);
  t.Method("TrapOn", &Traps::TrapOn);
  t.Method("TrapHide", &Traps::TrapHide);
  t.Method("TriggerCall", &Traps::TriggerCall);
  t.Rule([](const Traps& trap, engine::LintReport& r) {
    if (!trap._animator) r.Add("_animator", "a cage without its animator never drops");
    if (!trap.gameObject().scene().FindObjectOfType<GameManager>(true))
      r.Add("", "the level has no GameManager, so the cage cannot end it");
  });
}

}  // namespace game
