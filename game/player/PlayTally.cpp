#include "game/player/PlayTally.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerTag.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
// Metres a second; the player's own speeds stay well under it.
constexpr double kFastestWalk = 12;
}  // namespace

void PlayTally::OnSceneLoaded(engine::Scene& scene) {
  engine::GameObject* player = scene.FindWithTag(engine::kPlayerTag);
  player_ = player;
  controller_ = player ? player->GetComponent<PlayerController>() : nullptr;
  inventory_ = player ? player->GetComponent<Inventory>() : nullptr;
  if (!player) return;
  sawPlayer_ = true;
  last_ = player->transform().position();
  heldItem_ = inventory_ ? inventory_->CurrentItemID : -1;
  caught_ = controller_ && controller_->locked;
}

void PlayTally::OnFrameEnd() {
  if (!player_) return;
  const engine::Vec3 now = player_->transform().position();
  // Over the ground only: a jump or a fall is not a walk. A step faster than anyone walks
  // is the game placing the player (a hiding place, a teleport), not a walk either.
  const double step = std::hypot(now.x - last_.x, now.z - last_.z);
  if (step <= kFastestWalk * world_.time().deltaTime()) walked_ += step;
  last_ = now;
  if (inventory_) {
    const int held = inventory_->CurrentItemID;
    if (held != -1 && held != heldItem_) ++pickups_;
    heldItem_ = held;
  }
  if (controller_) {
    if (controller_->locked && !caught_) ++catches_;
    caught_ = controller_->locked;
  }
}

}  // namespace game
