#pragma once
// A mediation SDK the test drives by hand: it records what the manager asks of it, says an
// advert is ready when told, and fires its events only when the test fires them.
#include <string>
#include <vector>

#include "engine/services/AdMediationSdk.h"

namespace game::testing {

class FakeMediation : public engine::AdMediationSdk {
 public:
  bool ready = false;
  int geography = 2;
  int loads = 0;
  int shows = 0;
  bool consent = false;
  std::string key;
  std::vector<std::string> testDevices;

  void SetHasUserConsent(bool c) override { consent = c; }
  void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override { testDevices = ids; }
  void SetSdkKey(const std::string& k) override { key = k; }
  void InitializeSdk() override {}
  bool IsInterstitialReady(const std::string&) const override { return ready; }
  void LoadInterstitial(const std::string&) override { ++loads; }
  void ShowInterstitial(const std::string&) override { ++shows; }
  engine::SdkConfiguration GetSdkConfiguration() const override { return {geography}; }
  std::string MediationName() const override { return "Fake Mediation"; }
  std::string VendorName() const override { return "Fake Vendor"; }

  static engine::AdEventArgs Args(double revenue = 0.02, std::string unit = "0123456789abcdef") {
    return {unit, {unit, "INTER", "Fake Network", revenue, "USD"}, ""};
  }
};

}  // namespace game::testing
