#pragma once
// The process-wide manager of adverts and analytics. The first one made lives for the
// whole run, kept across scene loads; a copy in a later scene removes itself. The rest of
// the game reaches it through `instance` and skips its calls when that is empty.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Run once when a shown rewarded advert is closed.
using RewardUserDelegate = std::function<void()>;

class AdsManager : public engine::Component {
 public:
  static engine::Ref<AdsManager> instance;

  void Awake() override;
  void OnDestroy() override;

  // Sends a play event to the analytics service; silent without internet.
  void LogEvent(const std::string& name);
  // Asks for a rewarded advert. No advert SDK is linked into this build, so none is ever
  // ready and the request is dropped without calling back, as an unserved request is.
  void ShowRewardedInterstitial(RewardUserDelegate callback);
};

}  // namespace game
