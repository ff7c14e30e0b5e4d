#pragma once
// The advert mediation SDK as the game uses it: start-up with consent and a key, one
// interstitial per ad unit loaded and shown, and its events. Events arrive on the main
// thread, from Tick, never from inside the call that caused them. A device build plugs
// its vendor's SDK in behind this (docs/services.md); LocalAdNetwork stands in elsewhere.
#include <string>
#include <vector>

#include "engine/services/AdEvent.h"

namespace engine {

// Where the SDK's consent flow places the player.
enum class ConsentGeography { Undetermined = 0, Gdpr = 1, Other = 2 };

struct SdkConfiguration {
  int consentFlowUserGeography = static_cast<int>(ConsentGeography::Undetermined);
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Fires sdkInitialized once the SDK is ready.
  virtual void InitializeSdk() = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  virtual SdkConfiguration GetSdkConfiguration() const = 0;

  // The names reports give the mediation platform and its vendor.
  virtual std::string MediationName() const = 0;
  virtual std::string VendorName() const = 0;

  // Once a frame on the main thread, in real time: the SDK delivers what is due.
  virtual void Tick(float /*unscaledDt*/) {}

  AdEvent sdkInitialized;
  AdEvent interstitialLoaded;
  AdEvent interstitialLoadFailed;
  AdEvent interstitialDisplayFailed;
  AdEvent interstitialDisplayed;
  AdEvent interstitialRevenuePaid;
  AdEvent interstitialClicked;
  AdEvent interstitialHidden;
};

}  // namespace engine
