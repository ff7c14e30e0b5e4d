#pragma once
// Where the game's play events go: a named event, sent as it happens. The local
// implementation writes it to the trace; a real analytics SDK takes its place on a device.
#include <string>

namespace engine {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace engine
