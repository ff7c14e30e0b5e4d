/*
 * Checks and reads a level's navigation settings against one table of keys and limits.
 * CheckNavSettings throws at the first problem, while ReadNavSettings logs each one and keeps a
 * default in its place. Both look keys up with FindKey, test values with Fits, and compare agent
 * height with cell height last, once the whole section has been read.
 */
#include "engine/nav/NavSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/reflect/Numbers.h"
#include "engine/reflect/SettingsSections.h"

namespace engine {

namespace {

// The member pointer lets one loop fill whichever setting a name stands for. The maximum is always
// allowed, the minimum only with minIncluded: an agentRadius of 0 fits, an agentHeight of 0 does
// not.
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

const Key* FindKey(const std::string& name) {
  for (const Key& k : kKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// The type is tested first because get<double>() throws on a string or an object. Limits are
// floats widened to double: 89.9f is about 89.9000015, so a slope of 89.9 still fits.
bool Fits(const Key& key, const nlohmann::json& value) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
  const double v = value.get<double>();
  return v <= key.max && (key.minIncluded ? v >= key.min : v > key.min);
}

// Recast needs at least three voxels of clearance to tell a floor from a ceiling.
bool ClearanceFits(const NavSettings& s) { return s.agentHeight >= 3 * s.cellHeight; }

// The check run when a level loads: the same keys and limits, as an error naming the value.
void CheckNavSettings(const nlohmann::json& section) {
  if (!section.is_object()) throw SettingError("", "expected an object of settings, got " + section.dump());
  NavSettings s;
  for (const auto& [name, value] : section.items()) {
    const Key* key = FindKey(name);
    if (!key) throw SettingError(name, "unknown setting");
    if (!value.is_number()) throw SettingError(name, "expected a number, got " + value.dump());
    if (!Fits(*key, value)) {
      const std::string v = NumberText(value.get<double>()), lo = NumberText(key->min), hi = NumberText(key->max);
      // With an excluded minimum the range alone would mislead: an agentHeight of 0 seems to lie
      // within 0..10, so the message adds that it must be above 0.
      throw SettingError(name, key->minIncluded ? v + " is outside " + lo + ".." + hi
                                                : v + " is outside " + lo + ".." + hi + ": it must be above " + lo +
                                                      " and at most " + hi);
    }
    s.*(key->member) = value.get<float>();
  }
  // A key the section leaves out takes part with its default. With agentHeight 0.5 and cellHeight
  // 0.2, three cells make 0.6 and the section is refused, though each value fits its own limits.
  if (!ClearanceFits(s))
    throw SettingError("agentHeight", NumberText(s.agentHeight) + " is less than three cellHeights (" +
                                          NumberText(s.cellHeight) + ")");
}

}  // namespace

CRYPT_REGISTER_SETTINGS_SECTION("navigation", CheckNavSettings);

NavSettings ReadNavSettings(const nlohmann::json& section, const std::string& sceneName, Log& log) {
  NavSettings s;
  if (section.is_null()) return s;
  const std::string where = "scene \"" + sceneName + "\": navigation settings";
  if (!section.is_object()) {
    log.Error(where, " must be an object, not ", section.dump(), "; using the defaults");
    return s;
  }
  for (const auto& [name, value] : section.items()) {
    const Key* key = FindKey(name);
    if (!key) {
      log.Error(where, ": unknown setting \"", name, "\"");
      continue;
    }
    if (!Fits(*key, value)) {
      log.Error(where, ": ", name, " must be a number ", Range(*key), ", not ", value.dump(), "; using ",
                NavSettings{}.*(key->member));
      continue;
    }
    s.*(key->member) = value.get<float>();
  }
  if (!ClearanceFits(s)) {
    const NavSettings d;
    log.Error(where, ": agentHeight ", s.agentHeight, " is less than three cellHeights (", s.cellHeight,
              "); using agentHeight ", d.agentHeight, " and cellHeight ", d.cellHeight);
    // Both go back together, since one default beside the level's other value could fail the same
    // test again. The remaining settings stay as read.
    s.agentHeight = d.agentHeight;
    s.cellHeight = d.cellHeight;
  }
  return s;
}

}  // namespace engine
