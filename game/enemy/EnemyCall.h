#pragma once
// A level hook that calls the stalker over: a scene event bound to CallEnemy sends the
// enemy to search this object's position (a dropped pot, a slammed door).
#include "engine/core/Component.h"

namespace game {

class Enemy;

class EnemyCall : public engine::Component {
 public:
  engine::Ref<Enemy> enemy;

  void CallEnemy();
};

}  // namespace game
