#pragma once
// How the local advert network behaves: how often a load finds an advert, how long loads
// take, how often a display fails, how long an advert runs before it can be closed (and,
// with no window to close it, closes itself), what it pays, and where the consent flow
// places the player. Read from adnetwork.json in the data folder when there is one.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AdNetworkSettings {
  double fillRate = 1;         // 0..1: share of loads that find an advert
  float loadSeconds = 1;       // real seconds a load takes
  double displayFailRate = 0;  // 0..1: share of shows that fail to display
  float showSeconds = 5;       // the countdown before the advert may be closed
  double revenue = 0.0125;     // per impression, in US dollars
  std::string networkName = "Crypt Test Network";
  int consentGeography = 2;  // 0 undetermined, 1 GDPR region, 2 elsewhere
  uint64_t seed = 1;
};

// Keys left out keep their defaults. Throws std::invalid_argument naming the key for an
// unknown key, a value of the wrong kind or one out of range.
AdNetworkSettings ReadAdNetworkSettings(const nlohmann::json& json);

}  // namespace engine
