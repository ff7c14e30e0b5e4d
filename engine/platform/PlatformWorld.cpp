/*
 * Builds a World from its config, filling in default paths and installing AppServices before
 * Preferences.
 */
#include "engine/platform/PlatformWorld.h"

namespace engine {

std::unique_ptr<World> MakeWorld(WorldConfig config) {
  auto world = std::make_unique<World>(config.seed);
  if (config.app.dataDir.empty()) config.app.dataDir = DefaultDataDir();
  // Worked out before config.app is moved into AppServices below, because dataDir cannot be relied
  // on after the move.
  const std::filesystem::path prefsFile =
      config.prefsFile.empty() ? config.app.dataDir / "prefs.json" : config.prefsFile;
  world->Install(std::make_unique<AppServices>(std::move(config.app), &world->trace(), &world->log()));
  world->Install(std::make_unique<Preferences>(prefsFile, &world->log(), &world->time()));
  return world;
}

}  // namespace engine
