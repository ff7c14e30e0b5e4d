#pragma once
// A world with the platform's services in it: AppServices (data folder, files, links,
// quit, reachability) and Preferences, found with world.Get<AppServices>() and
// world.Get<Preferences>(). Every program and test that runs the game makes its world here.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"

namespace engine {

struct WorldConfig {
  uint64_t seed = 1;
  AppConfig app;
  // The preference file; empty means "prefs.json" in the data directory.
  std::filesystem::path prefsFile;
};

std::unique_ptr<World> MakeWorld(WorldConfig config = {});

}  // namespace engine
