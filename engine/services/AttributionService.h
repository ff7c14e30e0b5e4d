#pragma once
// The attribution service: started with the application key and the player's consent
// region, it takes advert click and impression records and named custom events.
// LocalAttribution stands in on desktop and headless runs.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AttributionConfig {
  bool debugMode = false;
  bool logging = false;
  bool gdprRegion = false;
};

struct AdClickRecord {
  std::string adNetwork;
  int adType = 0;
  std::string adUnit;
  std::string mediationPlatform;
  std::string checkId;
};

struct AdImpressionRecord {
  std::string adNetwork;
  std::string mediationPlatform;
  std::optional<std::string> adAppId;
  std::string adUnit;
  int adType = 0;
  double ecpm = 0;
  std::string currency;
  bool rendered = false;
  std::optional<std::string> checkId;
};

// Attribute names and values in the order given.
using Attributes = std::vector<std::pair<std::string, std::string>>;

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void PreInitialize(const std::string& appKey) = 0;
  virtual void Initialize(const std::string& appKey, const AttributionConfig& config) = 0;
  virtual void SetGdprRegion(bool gdpr) = 0;
  virtual void TrackAdClick(const AdClickRecord& record) = 0;
  virtual void TrackAdImpression(const AdImpressionRecord& record) = 0;
  virtual void TrackCustomEvent(const std::string& name, const Attributes& attributes) = 0;
};

}  // namespace engine
