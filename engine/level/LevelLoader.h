#pragma once
// Level files: JSON scenes of settings, assets, prefabs and objects (docs/level-format.md).
//
// Loading makes every object and component first, then sets every field (so references
// resolve in any order), then wakes the active objects in file order. A file that does not
// fit is a LevelError naming the file, the object, the component type and the field; it
// leaves nothing of itself in the scene.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/level/LevelError.h"

namespace engine {

class Scene;

struct LoadOptions {
  // Run Awake/OnEnable of the active objects once every field is set. Lint loads without,
  // so that checking a level runs none of the game's code.
  bool wake = true;
  // The folder that "include" paths are relative to. LoadLevelFile takes the level file's
  // own folder when none is given; a level loaded from a text without one cannot include.
  std::filesystem::path levelsDir;
};

// Builds the level into `scene`. When the scene is already loading (a scene switch began
// it), whoever began the load also ends it and wakes the objects. On a fault every object
// made so far is destroyed (at the end of the frame; none of them woke) and LevelError is
// thrown. `file` names the level in messages.
void LoadLevel(Scene& scene, std::string_view text, const std::string& file, const LoadOptions& options = {});
void LoadLevelFile(Scene& scene, const std::filesystem::path& file, const LoadOptions& options = {});

// The "scene" value of a level file: the name the scene goes by.
std::string ReadLevelName(const std::filesystem::path& file);

}  // namespace engine
