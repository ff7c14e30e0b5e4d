#pragma once
// Where a world keeps its advert manager: the first one made in the world (a later copy
// removes itself), empty again once that one is destroyed. Each world has its own, so two
// worlds in one process never reach each other's manager.
//
// It also says when a rewarded advert goes on screen, to whoever offered it: the level's
// hint panel steps aside. This folder builds below the level's and knows none of its
// types, so the level listens here rather than being looked for.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace game {

class AdsManager;

class AdsManagerSlot : public engine::WorldSystem {
 public:
  // It runs in no phase of the frame, so its place among the systems does not matter.
  static constexpr engine::SystemOrder kOrder{engine::Phase::EndOfFrame, 1};
  explicit AdsManagerSlot(engine::World&) {}

  engine::Ref<AdsManager> manager;

  // `heard` runs each time a rewarded advert goes on screen, until `listener` stops.
  void HearRewardedShown(const void* listener, std::function<void()> heard);
  void StopHearing(const void* listener);
  void RewardedShown() const;

 private:
  struct Listener {
    const void* listener;
    std::function<void()> heard;
  };
  std::vector<Listener> listeners_;
};

}  // namespace game
