#pragma once
// The attribution service of desktop and headless runs: every record and custom event is
// appended to attribution.jsonl in the data folder and written as an "attribution" line
// of the trace; its start-up shows as "services" lines. The application key is never
// written anywhere.
#include <filesystem>

#include "engine/services/AttributionService.h"
#include "engine/services/EventFile.h"

namespace engine {

class Log;
class Secrets;
class Trace;

class LocalAttribution : public AttributionService {
 public:
  LocalAttribution(const std::filesystem::path& dataDir, Trace& trace, Log& log, const Secrets& secrets);

  void PreInitialize(const std::string& appKey) override;
  void Initialize(const std::string& appKey, const AttributionConfig& config) override;
  void SetGdprRegion(bool gdpr) override;
  void TrackAdClick(const AdClickRecord& record) override;
  void TrackAdImpression(const AdImpressionRecord& record) override;
  void TrackCustomEvent(const std::string& name, const Attributes& attributes) override;

 private:
  void Record(nlohmann::ordered_json line);

  EventFile file_;
  Trace& trace_;
  const Secrets& secrets_;
};

}  // namespace engine
