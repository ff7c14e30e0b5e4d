#pragma once
// The analytics service of desktop and headless runs: every event becomes an "analytics"
// line of the trace, so a run's trace shows what a device would have reported.
#include "engine/services/AnalyticsService.h"

namespace engine {

class Trace;

class TraceAnalytics : public AnalyticsService {
 public:
  explicit TraceAnalytics(Trace& trace) : trace_(trace) {}
  void LogEvent(const std::string& name) override;

 private:
  Trace& trace_;
};

}  // namespace engine
