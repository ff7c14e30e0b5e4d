#pragma once
// The animation phase of the frame: every enabled AnimationPlayer and Animator of every
// active object advances by the scaled delta time, in scene order (kept objects first) and
// fires its clip events; then every such Animator runs its look-at pass. It walks the
// world's roster of Animated, so it costs what is animated. The components make sure the
// world has this system when they wake.
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

class Animation : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::Animation};
  explicit Animation(World& world) : world_(world) {}
  void Run(Phase phase) override;

 private:
  World& world_;
};

}  // namespace engine
