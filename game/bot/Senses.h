#pragma once
// The bot's eyes: reads the level's layout once when a scene loads, takes the items'
// places again once the level has started, then, every frame, what a player at the
// screen could see of it. Only this side of the bot touches the
// running world, and only to look: object positions along a clear line of sight from the
// camera, the player's own view, the interface as drawn, and the aiming ray.
#include <optional>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "game/bot/Layout.h"
#include "game/bot/Perception.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
class World;
}  // namespace engine

namespace game::bot {

class Senses {
 public:
  // Reads the scene's layout; an empty Layout (not playable) when it has no player.
  const Layout& Read(engine::Scene& scene);
  // Where the items stand once the level's start steps have run. A restore (a restart's
  // checkpoint, a continued game) moves them after the load: the key the player was
  // caught with lies where it fell, not on the table the level file gives it.
  const Layout& Settle();
  const Layout& layout() const { return layout_; }

  Perception Look(engine::World& world, double clock);

 private:
  bool InView(engine::World& world, const engine::Vec3& eye, const engine::Vec3& forward, const engine::Vec3& point,
              const engine::GameObject* target) const;

  Layout layout_;
  engine::Ref<engine::GameObject> player_;
  engine::Ref<engine::Transform> camera_;
  engine::LayerMask sightLayers_ = engine::LayerMask::Default();
  engine::LayerMask useLayers_ = engine::LayerMask::Default();
  std::vector<engine::Ref<engine::GameObject>> items_;
  std::vector<engine::Ref<engine::GameObject>> doors_;  // the swinging leaf
  std::vector<engine::Quat> doorRest_;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> doorSides_;
  std::vector<engine::Ref<engine::GameObject>> locks_;
  std::vector<engine::Ref<engine::GameObject>> hides_;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> tiles_;
  engine::Ref<engine::GameObject> stalker_;
  engine::Ref<engine::GameObject> failedPanel_;
  engine::Ref<engine::GameObject> completePanel_;
  uint64_t retryButton_ = 0;  // instance ids: the game-over panel's restart button, the task line
  uint64_t taskText_ = 0;
  std::vector<int> lastNearEye_;
  int held_ = -1;
};

}  // namespace game::bot
