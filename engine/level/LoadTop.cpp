// The top of a level file: its keys, the scene's name and the settings.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"
#include "engine/reflect/SettingsSections.h"

namespace engine::loading {

namespace {

const std::vector<std::string> kTopKeys = {"scene", "settings", "include", "assets", "prefabs", "objects"};

// Each section a subsystem registered is held to that subsystem's own limits.
void CheckSettings(LoadState& load, const Json& settings) {
  for (auto& [name, section] : settings.items()) {
    const SettingsCheck* check = SettingsSections::Get().Find(name);
    if (!check) continue;
    try {
      (*check)(section);
    } catch (const SettingError& e) {
      load.At("settings." + name + (e.key.empty() ? "" : "." + e.key));
      load.Fail(e.what());
    }
  }
  load.At("");
}

}  // namespace

void ReadTop(LoadState& load, const Json& doc) {
  if (!doc.is_object()) load.Fail("a level is a JSON object {\"scene\": ..., \"objects\": [...]}, got " + Quote(doc));
  load.doc = &doc;
  load.CheckKeys(doc, kTopKeys, "top-level");
  if (load.Text(doc, "scene", true).empty()) load.Fail("\"scene\" cannot be empty");
  if (const Json* s = Member(doc, "settings")) {
    if (!s->is_object()) load.Fail("\"settings\" must be an object of sections, got " + Quote(*s));
    CheckSettings(load, *s);
    load.scene.SetSettings(*s);
  }
}

}  // namespace engine::loading
