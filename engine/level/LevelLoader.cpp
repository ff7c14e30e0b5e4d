#include "engine/level/LevelLoader.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"

namespace engine {

namespace loading {

namespace {

// The steps in order (LoadSteps.h). Every object and component is made first, then every
// field is set, so that references resolve in any order.
void Load(LoadState& load, const Json& doc) {
  try {
    ReadTop(load, doc);
    ReadShared(load, doc);
    DeclareObjects(load, doc);
    ResolveParents(load);
    SetPoses(load);
    SetFields(load);
    ApplyOverrides(load);
    CheckNeeds(load);
    CheckLimits(load);
    // Kept by the scene only once the level stands, for whatever sets fields later.
    for (auto& [key, asset] : load.assets) load.scene.AddAsset(key.first, asset);
  } catch (const LevelError&) {
    throw;
  } catch (const std::exception& e) {
    // FieldError from a field or an asset reader, or anything else they let through:
    // reported where the load had got to.
    load.Fail(e.what());
  }
}

// Destroys what was made of a level that failed.
void Discard(LoadState& load) {
  if (load.doc && load.doc->contains("settings")) load.scene.SetSettings(Json::object());
  for (auto& d : load.decls)
    if (d.object) load.scene.world().Destroy(*d.object);
}

}  // namespace

}  // namespace loading

void LoadLevel(Scene& scene, std::string_view text, const std::string& file, const LoadOptions& options) {
  const nlohmann::json doc = ParseLevelJson(text, file);
  const bool began = !scene.loading();
  if (began) scene.BeginLoad();
  loading::LoadState load(scene, file, options.levelsDir);
  try {
    loading::Load(load, doc);
  } catch (const LevelError&) {
    loading::Discard(load);
    if (began && options.wake) scene.EndLoad();
    throw;
  }
  if (began && options.wake) scene.EndLoad();
}

void LoadLevelFile(Scene& scene, const std::filesystem::path& file, const LoadOptions& options) {
  LoadOptions withFolder = options;
  // A bare file name has no parent path, so its includes are looked up from the current directory.
  if (withFolder.levelsDir.empty()) withFolder.levelsDir = file.has_parent_path() ? file.parent_path() : ".";
  LoadLevel(scene, ReadLevelText(file), file.string(), withFolder);
}

std::string ReadLevelName(const std::filesystem::path& file) {
  const nlohmann::json doc = ParseLevelJson(ReadLevelText(file), file.string());
  if (!doc.is_object() || !doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>().empty())
    throw LevelError(file.string() + ": needs \"scene\": the scene's name");
  return doc["scene"].get<std::string>();
}

}  // namespace engine
