/*
 * Turns a build file into scenes the world can switch to. ReadBuildList checks the list and gives
 * name and path pairs, LevelScene wraps one pair in a function that loads the file, and
 * InstallBuildList hands the wrapped pairs to the scene manager in the same order. A level file is
 * read here for its name, and again whenever its scene's function runs.
 */
#include "engine/level/BuildList.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/level/LevelJson.h"
#include "engine/level/LevelLoader.h"

namespace engine {

std::vector<BuildListEntry> ReadBuildList(const std::filesystem::path& buildFile) {
  const std::string label = buildFile.string();
  const nlohmann::json doc = ParseLevelJson(ReadLevelText(buildFile), label);
  if (!doc.is_object()) throw LevelError(label + ": the build list is {\"scenes\": [\"boot.json\", ...]}");
  for (auto& [key, value] : doc.items())
    if (key != "scenes") throw LevelError(label + ": unknown key \"" + key + "\" (expected scenes)");
  if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
    throw LevelError(label + ": \"scenes\" must be a list of at least one level file");
  std::vector<BuildListEntry> out;
  for (size_t i = 0; i < doc["scenes"].size(); ++i) {
    const nlohmann::json& entry = doc["scenes"][i];
    const std::string where = label + ": scene " + std::to_string(i);
    std::string path, name;
    // A plain string leaves name empty, which later means the level's own name is used.
    if (entry.is_string()) {
      path = entry.get<std::string>();
    } else if (entry.is_object()) {
      for (auto& [key, value] : entry.items()) {
        if (key != "file" && key != "name")
          throw LevelError(where + ": unknown key \"" + key + "\" (expected file, name)");
        // Checked for both keys before "file" and "name" are read as strings below, so neither
        // read can meet another type.
        if (!value.is_string() || value.get<std::string>().empty())
          throw LevelError(where + ": \"" + key + "\" must be a text that is not empty, got " + Quote(value));
      }
      if (!entry.contains("file")) throw LevelError(where + ": an entry with a name needs its \"file\"");
      path = entry["file"].get<std::string>();
      name = entry.value("name", "");
    }
    // Also catches an entry that is neither text nor object, such as 3, because path is then still
    // empty.
    if (path.empty())
      throw LevelError(where + " must be the path of a level file or {\"file\": ..., \"name\": ...}, got " + Quote(entry));
    // With levels/build.json, "boot.json" becomes levels/boot.json, whatever the working
    // directory.
    const std::filesystem::path file = buildFile.parent_path() / path;
    // Read even when the entry names the scene: the file must be a level.
    const std::string fileName = ReadLevelName(file);
    if (name.empty()) name = fileName;
    // Final names are compared, so one file may appear twice if its entries end up with different
    // names.
    for (const auto& earlier : out)
      if (earlier.name == name)
        throw LevelError(label + ": scene " + std::to_string(i) + " (" + file.string() + ") is named \"" + name +
                         "\" like " + earlier.file.string());
    out.push_back({name, file});
  }
  return out;
}

SceneEntry LevelScene(const std::string& name, const std::filesystem::path& file) {
  // The path is captured by value because the function outlives this call's arguments.
  return {name, [file](Scene& scene) { LoadLevelFile(scene, file); }};
}

void InstallBuildList(World& world, const std::vector<BuildListEntry>& levels) {
  std::vector<SceneEntry> scenes;
  for (const auto& entry : levels) scenes.push_back(LevelScene(entry.name, entry.file));
  world.scenes().SetBuildList(std::move(scenes));
}

}  // namespace engine
