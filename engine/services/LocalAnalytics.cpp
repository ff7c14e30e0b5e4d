/*
 * Builds one ordered JSON object for each event and hands it first to the events file, then to the
 * trace, so both hold the same content. While collection is off an event is dropped before
 * anything is built. The readiness check stands apart from this: it yields a future holding a
 * DependencyStatus as an integer.
 */
#include "engine/services/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/services/Secrets.h"

namespace engine {

namespace {
// The browser build has no threads: there the check runs when its answer is read, in the
// same frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kCheckPolicy = std::launch::deferred;
#else
constexpr std::launch kCheckPolicy = std::launch::async;
#endif
}  // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& dataDir, Trace& trace, Log& log, const Secrets& secrets)
    : file_(dataDir / "analytics.jsonl", log), trace_(trace), secrets_(secrets) {}

std::future<int> LocalAnalytics::CheckAndFixDependencies() {
  // The task owns a copy of the path, so it never touches this object from the worker thread.
  return std::async(kCheckPolicy, [path = file_.path()] {
    return static_cast<int>(CanAppendTo(path) ? DependencyStatus::Available : DependencyStatus::UnavailablePermission);
  });
}

void LocalAnalytics::UseDefaultInstance() { trace_.Emit("services", {{"service", "analytics"}, {"state", "started"}}); }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collecting_) return;
  nlohmann::ordered_json line = {{"name", secrets_.Redact(name)}};
  // An event without parameters has no "params" key, rather than an empty array.
  if (!parameters.empty()) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
      nlohmann::ordered_json value;
      // A value that holds no string is read as a double, so numbers stay numbers in the JSON.
      if (const auto* text = std::get_if<std::string>(&p.value)) value = secrets_.Redact(*text);
      else value = std::get<double>(p.value);
      params.push_back({{"name", p.name}, {"value", value}});
    }
    line["params"] = std::move(params);
  }
  file_.Append(line);
  trace_.Emit("analytics", line);
}

}  // namespace engine
