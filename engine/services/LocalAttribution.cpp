/*
 * Turns attribution calls into flat JSON records and passes them through Record, which redacts
 * them and then writes the same line to the file and the trace. Start-up and consent calls bypass
 * Record: they go to the trace alone and leave no mark in the file.
 */
#include "engine/services/LocalAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/services/Secrets.h"

namespace engine {

LocalAttribution::LocalAttribution(const std::filesystem::path& dataDir, Trace& trace, Log& log,
                                   const Secrets& secrets)
    : file_(dataDir / "attribution.jsonl", log), trace_(trace), secrets_(secrets) {}

// The key parameter is left unnamed here and in Initialize, so neither can pass it on.
void LocalAttribution::PreInitialize(const std::string&) {
  trace_.Emit("services", {{"service", "attribution"}, {"state", "preinitialized"}});
}

void LocalAttribution::Initialize(const std::string&, const AttributionConfig& config) {
  trace_.Emit("services", {{"service", "attribution"},
                           {"state", "started"},
                           {"debugMode", config.debugMode},
                           {"logging", config.logging},
                           {"gdprRegion", config.gdprRegion}});
}

void LocalAttribution::SetGdprRegion(bool gdpr) {
  trace_.Emit("services", {{"service", "attribution"}, {"gdprRegion", gdpr}});
}

void LocalAttribution::TrackAdClick(const AdClickRecord& r) {
  Record({{"record", "ad_click"},
          {"ad_network", r.adNetwork},
          {"ad_type", r.adType},
          {"ad_unit", r.adUnit},
          {"mediation_platform", r.mediationPlatform},
          {"check_id", r.checkId}});
}

void LocalAttribution::TrackAdImpression(const AdImpressionRecord& r) {
  nlohmann::ordered_json line = {{"record", "ad_impression"},
                         {"ad_network", r.adNetwork},
                         {"mediation_platform", r.mediationPlatform},
                         {"ad_unit", r.adUnit},
                         {"ad_type", r.adType},
                         {"ecpm", r.ecpm},
                         {"currency", r.currency},
                         {"rendered", r.rendered}};
  // Optional fields are left out when unset, not written as null, so a reader must test for the
  // key.
  if (r.adAppId) line["ad_app_id"] = *r.adAppId;
  if (r.checkId) line["check_id"] = *r.checkId;
  Record(std::move(line));
}

void LocalAttribution::TrackCustomEvent(const std::string& name, const Attributes& attributes) {
  // Attributes become an array of two-element arrays, such as [["level","3"],["mode","hard"]].
  // Unlike an object, this keeps the order of iteration and would keep a repeated key.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [key, value] : attributes) list.push_back({key, value});
  Record({{"record", "custom"}, {"name", name}, {"attributes", std::move(list)}});
}

// Takes the line by value because redaction rewrites it in place, which must happen before either
// output sees it. The first loop reaches only top-level strings; numbers and booleans pass through
// unchanged.
void LocalAttribution::Record(nlohmann::ordered_json line) {
  for (auto& [key, value] : line.items())
    if (value.is_string()) value = secrets_.Redact(value.get<std::string>());
  // The attributes value is an array, so the loop above skips it. Keys and values are both
  // redacted here, and each must be a string, as get throws on other types. Any other nested field
  // would need a loop of its own.
  if (line.contains("attributes"))
    for (auto& pair : line["attributes"])
      for (auto& part : pair) part = secrets_.Redact(part.get<std::string>());
  file_.Append(line);
  trace_.Emit("attribution", line);
}

}  // namespace engine
