#pragma once
// The world's analytics service: the trace by default; a platform build installs its SDK.
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/AnalyticsService.h"

namespace engine {

class World;

class Analytics : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Services;
  explicit Analytics(World& world);

  AnalyticsService& service() { return *service_; }
  void SetService(std::unique_ptr<AnalyticsService> service);

 private:
  World& world_;
  std::unique_ptr<AnalyticsService> service_;
};

}  // namespace engine
