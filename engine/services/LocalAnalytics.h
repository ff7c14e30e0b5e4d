#pragma once
// The analytics service of desktop and headless runs: every event is appended to
// analytics.jsonl in the data folder and written as an "analytics" line of the trace.
// Its readiness check asks, on a worker thread, whether that file can be written.
#include <filesystem>

#include "engine/services/AnalyticsService.h"
#include "engine/services/EventFile.h"

namespace engine {

class Log;
class Secrets;
class Trace;

class LocalAnalytics : public AnalyticsService {
 public:
  LocalAnalytics(const std::filesystem::path& dataDir, Trace& trace, Log& log, const Secrets& secrets);

  std::future<int> CheckAndFixDependencies() override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void UseDefaultInstance() override;
  void LogEvent(const std::string& name) override { LogEvent(name, {}); }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

 private:
  EventFile file_;
  Trace& trace_;
  const Secrets& secrets_;
  bool collecting_ = true;
};

}  // namespace engine
