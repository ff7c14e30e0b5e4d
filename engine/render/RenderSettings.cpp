#include "engine/render/RenderSettings.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"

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

}  // namespace

RenderSettings ReadRenderSettings(const nlohmann::json& section, std::string& error) {
  RenderSettings settings;
  error.clear();
  if (section.is_null()) return settings;
  if (!section.is_object()) {
    error = "\"render\" settings: expected an object";
    return settings;
  }
  PlainValues context;
  for (const auto& [key, value] : section.items()) {
    try {
      if (key == "ambient") FieldCodec<Color>::Read(value, settings.ambient, context);
      else if (key == "fogColor") FieldCodec<Color>::Read(value, settings.fogColor, context);
      else if (key == "fogDensity") {
        float density = 0;
        FieldCodec<float>::Read(value, density, context);
        if (density < 0) throw FieldError("expected a density of 0 or more");
        settings.fogDensity = density;
      } else
        Note(error, "\"render\" settings: unknown key \"" + key + "\"");
    } catch (const FieldError& e) {
      Note(error, "\"render\" settings, \"" + key + "\": " + e.what());
    }
  }
  return settings;
}

}  // namespace engine
