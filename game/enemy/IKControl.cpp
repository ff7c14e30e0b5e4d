/*
 * Feeds the player's position to the animator as its look-at target during the IK pass. Start
 * replaces lookObj when an Enemy with a player sits on the same object; otherwise the level's
 * value stays.
 */
#include "game/enemy/IKControl.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/Enemy.h"

namespace game {

void IKControl::Start() {
  if (auto* enemy = GetComponent<Enemy>(); enemy && enemy->player)
    lookObj = engine::Ref<engine::Transform>(&enemy->player->transform());
}

void IKControl::OnAnimatorIK(int) {
  if (!ikActive || !lookObj || !animator) return;
  animator->SetLookAtWeight(1, 1, 1, 1, 1);
  animator->SetLookAtPosition(lookObj->position());
}

CRYPT_REGISTER_TYPE(IKControl) {
  t.Sibling("animator", &IKControl::animator);
  t.Field("ikActive", &IKControl::ikActive);
  t.Field("lookObj", &IKControl::lookObj);
}

}  // namespace game
