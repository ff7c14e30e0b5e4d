#include "engine/services/Analytics.h"

#include "engine/core/World.h"
#include "engine/services/TraceAnalytics.h"

namespace engine {

Analytics::Analytics(World& world) : world_(world), service_(std::make_unique<TraceAnalytics>(world.trace())) {}

void Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
  // An empty service would leave callers nowhere to send to: fall back to the trace.
  service_ = service ? std::move(service) : std::make_unique<TraceAnalytics>(world_.trace());
}

}  // namespace engine
