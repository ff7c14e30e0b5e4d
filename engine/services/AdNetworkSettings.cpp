/*
 * Builds the settings by walking the JSON object's keys: the result starts from the defaults and
 * each recognised key overwrites one field. Numeric ranges go through one shared check, and the
 * first bad key or value throws, so a caller gets complete settings or none.
 */
#include "engine/services/AdNetworkSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"

namespace engine {

namespace {
double Number(const nlohmann::json& v, const std::string& key, double lo, double hi) {
  if (!v.is_number()) throw std::invalid_argument(key + ": expected a number");
  const double x = v.get<double>();
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused too.
  // Both bounds are allowed.
  if (!(x >= lo && x <= hi))
    throw std::invalid_argument(key + ": " + v.dump() + " is outside " + nlohmann::json(lo).dump() + ".." +
                                nlohmann::json(hi).dump());
  return x;
}
}  // namespace

AdNetworkSettings ReadAdNetworkSettings(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("expected an object of settings");
  AdNetworkSettings s;
  for (const auto& [key, v] : json.items()) {
    if (key == "fillRate") s.fillRate = Number(v, key, 0, 1);
    else if (key == "loadSeconds") s.loadSeconds = static_cast<float>(Number(v, key, 0, 600));
    else if (key == "displayFailRate") s.displayFailRate = Number(v, key, 0, 1);
    else if (key == "showSeconds") s.showSeconds = static_cast<float>(Number(v, key, 0, 600));
    else if (key == "revenue") s.revenue = Number(v, key, 0, 1000);
    else if (key == "consentGeography") {
      // Checked before the range because the cast would quietly turn 1.5 into 1.
      if (!v.is_number_integer()) throw std::invalid_argument(key + ": expected 0, 1 or 2");
      s.consentGeography = static_cast<int>(Number(v, key, 0, 2));
    } else if (key == "seed") {
      // Read directly as 64 bits: going through Number's double would round seeds above 2^53.
      if (!v.is_number_unsigned()) throw std::invalid_argument(key + ": expected a whole number from 0");
      s.seed = v.get<uint64_t>();
    } else if (key == "networkName") {
      if (!v.is_string() || v.get<std::string>().empty()) throw std::invalid_argument(key + ": expected a name");
      s.networkName = v.get<std::string>();
    } else {
      throw std::invalid_argument(Excerpt(key) + ": not a setting of the advert network");
    }
  }
  return s;
}

}  // namespace engine
