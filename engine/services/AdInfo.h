#pragma once
// What an advert network tells the game about one advert event: which ad unit, the advert
// that was served, and for failures what went wrong.
#include <string>

namespace engine {

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  // In `currency`; what the network paid for this impression.
  double revenue = 0;
  std::string currency = "USD";
};

struct AdEventArgs {
  std::string adUnitId;
  AdInfo info;
  // Empty except for the failure events.
  std::string error;
};

}  // namespace engine
