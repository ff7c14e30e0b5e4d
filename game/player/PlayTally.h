#pragma once
// What the player did in a run, for the line a headless run ends with: how far the player
// walked, how many items they picked up, how often they were caught. It watches the
// loaded scene's player object once a frame, so it costs a lookup per scene and a few
// reads per frame.
//
//   auto& tally = world.Get<game::PlayTally>();   // before the first scene loads
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class Inventory;
class PlayerController;

class PlayTally : public engine::WorldSystem {
 public:
  static constexpr engine::SystemOrder kOrder{engine::Phase::Input, -1};
  explicit PlayTally(engine::World& world) : world_(world) {}

  // Metres over the ground, summed frame by frame; a scene load does not count as a walk.
  double walked() const { return walked_; }
  int pickups() const { return pickups_; }
  int catches() const { return catches_; }
  // Whether any scene of the run had a player in it.
  bool sawPlayer() const { return sawPlayer_; }

  void OnSceneLoaded(engine::Scene& scene) override;
  void OnFrameEnd() override;

 private:
  engine::World& world_;
  engine::Ref<engine::GameObject> player_;
  engine::Ref<PlayerController> controller_;
  engine::Ref<Inventory> inventory_;
  engine::Vec3 last_{};
  int heldItem_ = -1;
  bool caught_ = false;
  double walked_ = 0;
  int pickups_ = 0;
  int catches_ = 0;
  bool sawPlayer_ = false;
};

}  // namespace game
