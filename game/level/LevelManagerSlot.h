#pragma once
// Where a world keeps its level manager: the first one woken in the world. A second one
// while the first lives neither replaces it nor is removed; the slot is empty again once
// the first is destroyed. Each world has its own, so two worlds in one process never reach
// each other's level.
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace game {

class GameManager;

class LevelManagerSlot : public engine::WorldSystem {
 public:
  // It runs in no phase of the frame, so its place among the systems does not matter.
  static constexpr engine::SystemOrder kOrder{engine::Phase::EndOfFrame, 1};
  explicit LevelManagerSlot(engine::World&) {}

  engine::Ref<GameManager> manager;
};

}  // namespace game
