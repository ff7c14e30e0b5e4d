#include "engine/nav/NavSettings.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Key {
  const char* name;
  float NavSettings::*member;
  float min, max;
  bool minIncluded;
};

// Limits a level can sensibly use: the lower ones keep Recast's voxel counts valid, the
// upper ones keep a typo from making a grid too large to build.
constexpr Key kKeys[] = {
    {"agentRadius", &NavSettings::agentRadius, 0, 5, true},
    {"agentHeight", &NavSettings::agentHeight, 0, 10, false},
    {"agentMaxClimb", &NavSettings::agentMaxClimb, 0, 5, true},
    {"agentMaxSlope", &NavSettings::agentMaxSlope, 0, 89.9f, true},
    {"cellSize", &NavSettings::cellSize, 0.01f, 1, true},
    {"cellHeight", &NavSettings::cellHeight, 0.01f, 1, true},
    {"tileSize", &NavSettings::tileSize, 1, 1000, true},
};

std::string Range(const Key& k) {
  return log::Concat(k.minIncluded ? "from " : "above ", k.min, " to ", k.max);
}

}  // namespace

NavSettings ReadNavSettings(const nlohmann::json& section, const std::string& sceneName, Log& log) {
  NavSettings s;
  if (section.is_null()) return s;
  const std::string where = "scene \"" + sceneName + "\": navigation settings";
  if (!section.is_object()) {
    log.Error(where, " must be an object, not ", section.dump(), "; using the defaults");
    return s;
  }
  for (const auto& [name, value] : section.items()) {
    const Key* key = nullptr;
    for (const Key& k : kKeys)
      if (name == k.name) key = &k;
    if (!key) {
      log.Error(where, ": unknown setting \"", name, "\"");
      continue;
    }
    const bool number = value.is_number() && std::isfinite(value.get<double>());
    const float v = number ? value.get<float>() : 0;
    if (!number || v > key->max || (key->minIncluded ? v < key->min : v <= key->min)) {
      log.Error(where, ": ", name, " must be a number ", Range(*key), ", not ", value.dump(), "; using ",
                NavSettings{}.*(key->member));
      continue;
    }
    s.*(key->member) = v;
  }
  // Recast needs at least three voxels of clearance to tell a floor from a ceiling.
  if (s.agentHeight < 3 * s.cellHeight) {
    const NavSettings d;
    log.Error(where, ": agentHeight ", s.agentHeight, " is less than three cellHeights (", s.cellHeight,
              "); using agentHeight ", d.agentHeight, " and cellHeight ", d.cellHeight);
    s.agentHeight = d.agentHeight;
    s.cellHeight = d.cellHeight;
  }
  return s;
}

}  // namespace engine
