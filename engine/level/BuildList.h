#pragma once
// The build list: levels/build.json, {"scenes": ["boot.json", "menu.json", ...]}, paths
// relative to its own folder. Scene i is entry i; its name is that file's "scene" value,
// unless the entry names it: {"file": "crypt.json", "name": "Crypt_Level"}, so that one
// level file can also be built under the name the game loads it by.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class World;

struct BuildListEntry {
  std::string name;
  std::filesystem::path file;
};

// Reads the list and each level's name; LevelError when either does not fit, or when two
// levels share a name.
std::vector<BuildListEntry> ReadBuildList(const std::filesystem::path& buildFile);

// A scene that loads the level file afresh each time it is built.
SceneEntry LevelScene(const std::string& name, const std::filesystem::path& file);

// Installs the levels as world.scenes()'s build list.
void InstallBuildList(World& world, const std::vector<BuildListEntry>& levels);

}  // namespace engine
