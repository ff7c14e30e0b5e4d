#include "game/ads/AdsManagerSlot.h"

#include <algorithm>

namespace game {

void AdsManagerSlot::HearRewardedShown(const void* listener, std::function<void()> heard) {
  listeners_.push_back({listener, std::move(heard)});
}

void AdsManagerSlot::StopHearing(const void* listener) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.listener == listener; });
}

void AdsManagerSlot::RewardedShown() const {
  // A copy: what a listener does may make or end another listener.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) l.heard();
}

}  // namespace game
