#pragma once
// The world's outside services: advert mediation, analytics and attribution, the local
// stand-ins unless a platform build installs its own, and the secrets none may record.
// It hands the analytics readiness check's answer from its worker thread to the main
// thread, and lets the mediation SDK deliver its events, both in the Update phase.
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/services/AdMediationSdk.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/Secrets.h"

namespace engine {

class World;

class Services : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::EndOfFrame, 1};
  static constexpr const char* kSettingsFile = "adnetwork.json";

  // The local services; the advert network takes its settings from kSettingsFile in the
  // data folder when there is one (a bad file is reported and the defaults kept).
  explicit Services(World& world);

  AdMediationSdk& mediation() { return *mediation_; }
  AnalyticsService& analytics() { return *analytics_; }
  AttributionService& attribution() { return *attribution_; }
  Secrets& secrets() { return secrets_; }

  void SetMediation(std::unique_ptr<AdMediationSdk> sdk) { mediation_ = std::move(sdk); }

  // Starts the analytics service's readiness check. `answer` runs on the main thread in
  // the next Update phase, which waits for the worker if it has not finished, so a run
  // repeats exactly; a check that fails outright answers 7.
  void CheckAnalyticsDependencies(std::function<void(int)> answer);

  void Run(Phase phase) override;

 private:
  World& world_;
  Secrets secrets_;
  std::unique_ptr<AdMediationSdk> mediation_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<AttributionService> attribution_;
  struct PendingCheck {
    std::future<int> status;
    std::function<void(int)> answer;
  };
  std::vector<PendingCheck> checks_;
};

}  // namespace engine
