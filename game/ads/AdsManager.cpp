#include "game/ads/AdsManager.h"

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/Analytics.h"

namespace game {

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = engine::Ref<AdsManager>(this);
  world().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void AdsManager::LogEvent(const std::string& name) {
  if (!world().Get<engine::AppServices>().InternetReachable()) return;
  world().Get<engine::Analytics>().service().LogEvent(name);
}

void AdsManager::ShowRewardedInterstitial(RewardUserDelegate) {}

CRYPT_REGISTER_TYPE(AdsManager) { t.Method("LogEvent", &AdsManager::LogEvent); }

}  // namespace game
