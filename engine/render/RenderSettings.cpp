/*
 * Turns the "render" section of a scene's settings into RenderSettings, one key at a time, on top
 * of the defaults. Both ways in share ReadRenderSetting: CheckRenderSettings throws at the first
 * fault, while ReadRenderSettings gathers the faults in a string and carries on with the remaining
 * keys.
 */
#include "engine/render/RenderSettings.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Numbers.h"
#include "engine/reflect/SettingsSections.h"

namespace engine {

namespace {

void Note(std::string& error, const std::string& what) {
  if (!error.empty()) error += "; ";
  error += what;
}

// Colours and numbers name no objects or assets.
class PlainValues : public LoadContext {
 public:
  GameObject* FindObject(std::string_view) override { return nullptr; }
  std::shared_ptr<const Asset> FindAsset(std::string_view, std::string_view) override { return nullptr; }
};

// One key into `settings`; FieldError when its value does not fit, SettingError naming
// the key when the key is unknown.
void ReadRenderSetting(const std::string& key, const nlohmann::json& value, RenderSettings& settings) {
  PlainValues context;
  if (key == "ambient") FieldCodec<Color>::Read(value, settings.ambient, context);
  else if (key == "fogColor") FieldCodec<Color>::Read(value, settings.fogColor, context);
  else if (key == "fogDensity") {
    // Read into a local first, so that a density refused for being negative leaves the setting as
    // it was.
    float density = 0;
    FieldCodec<float>::Read(value, density, context);
    if (density < 0) throw FieldError(NumberText(density) + " is below 0: a density is 0 or more");
    settings.fogDensity = density;
  } else
    throw SettingError(key, "unknown key");
}

// Fills a scratch RenderSettings that is then dropped; only the exceptions matter. A null section
// is refused here, though ReadRenderSettings takes one as all defaults.
void CheckRenderSettings(const nlohmann::json& section) {
  if (!section.is_object()) throw SettingError("", "expected an object of settings, got " + section.dump());
  RenderSettings settings;
  for (const auto& [key, value] : section.items()) {
    try {
      ReadRenderSetting(key, value, settings);
    } catch (const SettingError&) {
      // It already names its key, so it passes through unchanged; a FieldError describes the value
      // alone and gets the key added below.
      throw;
    } catch (const FieldError& e) {
      throw SettingError(key, e.what());
    }
  }
}

}  // namespace

CRYPT_REGISTER_SETTINGS_SECTION("render", CheckRenderSettings);

RenderSettings ReadRenderSettings(const nlohmann::json& section, std::string& error) {
  RenderSettings settings;
  error.clear();
  if (section.is_null()) return settings;
  if (!section.is_object()) {
    error = "\"render\" settings: expected an object";
    return settings;
  }
  for (const auto& [key, value] : section.items()) {
    try {
      ReadRenderSetting(key, value, settings);
    } catch (const SettingError&) {
      Note(error, "\"render\" settings: unknown key \"" + key + "\"");
    } catch (const FieldError& e) {
      Note(error, "\"render\" settings, \"" + key + "\": " + e.what());
    }
  }
  return settings;
}

}  // namespace engine
