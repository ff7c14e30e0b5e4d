#pragma once
// The manager of adverts and analytics. The first one made in a world lives as long as the
// world, kept across scene loads; a copy in a later scene removes itself. The rest of the
// game reaches it through `Of(world)` and skips its calls when that is empty.
//
// It keeps one rewarded advert loaded (retrying a failed load after 2, 4, 8, 16, 32 and
// then 64 seconds), shows it on request and runs the request's reward when the player
// closes it. Two seconds after it starts it brings up the attribution and analytics
// services; play events sent before the analytics service has answered are not sent.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/AdInfo.h"

namespace engine {
class AdMediationSdk;
class Services;
class World;
}  // namespace engine

namespace game {

// Run once when a shown rewarded advert is closed.
using RewardUserDelegate = std::function<void()>;

class AdsManager : public engine::Component {
 public:
  // The world's live manager; empty when none.
  static engine::Ref<AdsManager> Of(engine::World& world);

  // The analytics service's readiness: 0 available; 7 until its check has answered.
  int dependencyStatus = 7;
  std::vector<std::string> TestDevices;
  bool isTestMode = false;
  // Build settings (AdsKeys.h), not level data, so that nothing lists or dumps them.
  std::string MediationSdkKey;
  std::string RewardedinterstitialId;
  std::string AppKey;
  // Shown when an advert is asked for without internet.
  engine::Ref<engine::GameObject> noInternetPanel;
  // The reward of the advert being shown, and whether it is still owed.
  RewardUserDelegate NotifyReward;
  bool RewardedinterReward = false;
  int RewardedinterstitialRetryAttempt = 0;

  AdsManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowRewardedInterstitial(RewardUserDelegate callback);
  bool IsRewardedInterstitialAdReady();
  void LoadRewardedInterstitial();

  // Sends a play event; true when it left the game. Without internet, or before the
  // analytics service has said it is available, nothing is sent or kept.
  bool LogEvent(const std::string& name);
  void TrackAdClick(const std::string& adUnitId, const engine::AdInfo* adInfo, int adtype);
  void TrackAdImpression(const std::string& adUnitId, const engine::AdInfo* adInfo, int adtype);
  void TrackAdRevenue(const engine::AdInfo* adInfo);
  void OnPanelOpened(const std::string& panelName);
  void OnPanelClosed(const std::string& panelName);
  void InitializeAttribution();
  void InitializeAnalytics();

 private:
  void InitializeMediation();
  void OnRewardedInterstitialLoadedEvent(const engine::AdEventArgs& e);
  void OnRewardedInterstitialFailedEvent(const engine::AdEventArgs& e);
  void RewardedInterstitialFailedToDisplayEvent(const engine::AdEventArgs& e);
  void OnRewardedDisplayed(const engine::AdEventArgs& e);
  void OnRewardedInterstitialRevenuePaidEvent(const engine::AdEventArgs& e);
  void OnRewardedInterstitialAdClickedEvent(const engine::AdEventArgs& e);
  void OnRewardedInterstitialDismissedEvent(const engine::AdEventArgs& e);
  void SendPanelEvent(const std::string& panelName, const char* action);

  bool Online();
  engine::Services& services();
  engine::AdMediationSdk& sdk();
};

}  // namespace game
