#pragma once
// The advert network of desktop and headless runs, behind the mediation SDK's interface:
// loads take loadSeconds of real time and find an advert at the fill rate; a shown advert
// runs for showSeconds before it can be closed. In a window, AdvertOverlay draws it and
// the player closes it; with no window it closes itself when its time is up. Every event
// is delivered from Tick, on the main thread, and written as an "advert" trace line.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services/AdMediationSdk.h"
#include "engine/services/AdNetworkSettings.h"

namespace engine {

class World;

class LocalAdNetwork : public AdMediationSdk {
 public:
  LocalAdNetwork(World& world, AdNetworkSettings settings);

  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override { testDevices_ = ids; }
  void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
  void InitializeSdk() override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void LoadInterstitial(const std::string& adUnitId) override;
  void ShowInterstitial(const std::string& adUnitId) override;
  SdkConfiguration GetSdkConfiguration() const override { return {settings_.consentGeography}; }
  std::string MediationName() const override { return "Crypt Local Mediation"; }
  std::string VendorName() const override { return "Crypt"; }
  void Tick(float unscaledDt) override;

  // The advert on screen, for the window to draw.
  struct Showing {
    AdInfo info;
    float elapsed = 0;
  };
  const std::optional<Showing>& showing() const { return showing_; }
  float showSeconds() const { return settings_.showSeconds; }
  // Called every frame the window draws the advert: then only the player closes it.
  void PresentInWindow() { presented_ = true; }
  // The player taps the advert.
  void Click();
  // The player closes the advert; refused before its countdown has run out.
  bool Close();

 private:
  void Deliver(const AdEvent& event, AdEventArgs args, const char* what);
  bool Roll(double chance);

  World& world_;
  AdNetworkSettings settings_;
  std::mt19937_64 random_;
  bool consent_ = false;
  bool keySet_ = false;
  std::vector<std::string> testDevices_;
  bool initialized_ = false;
  bool initPending_ = false;
  struct Loading {
    std::string adUnitId;
    float remaining;
  };
  std::optional<Loading> loading_;
  std::optional<AdInfo> ready_;
  std::optional<Showing> showing_;
  bool presented_ = false;
  // Events due at the next Tick, in order.
  struct Due {
    const AdEvent* event;
    AdEventArgs args;
    const char* what;
  };
  std::vector<Due> due_;
};

}  // namespace engine
