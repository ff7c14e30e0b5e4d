/*
 * Passes this object's position to the linked Enemy as a point to search; without a link it does
 * nothing.
 */
#include "game/enemy/EnemyCall.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/Enemy.h"

namespace game {

void EnemyCall::CallEnemy() {
  if (enemy) enemy->CallEnemy(transform().position());
}

CRYPT_REGISTER_TYPE(EnemyCall) {
  t.Field("enemy", &EnemyCall::enemy);
  t.Method("CallEnemy", &EnemyCall::CallEnemy);
}

}  // namespace game
