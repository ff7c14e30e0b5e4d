#pragma once
// The analytics service: named events, some with typed parameters. Its readiness check
// runs on a worker thread and answers through a future (0 = available); Services hands
// the answer to the main thread. LocalAnalytics stands in on desktop and headless runs.
#include <future>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

// Readiness codes of the check; anything but 0 means the service cannot be used.
enum class DependencyStatus { Available = 0, UnavailablePermission = 4, UnavailableOther = 7 };

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual std::future<int> CheckAndFixDependencies() = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void UseDefaultInstance() = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
