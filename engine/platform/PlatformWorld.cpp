/*
 * Builds the world first, because both services take pointers to its log and clock or trace, then
 * hands it ownership of them.
 */
#include "engine/platform/PlatformWorld.h"

namespace engine {

std::unique_ptr<World> MakeWorld(WorldConfig config) {
  auto world = std::make_unique<World>(config.seed);
  auto app = std::make_unique<AppServices>(std::move(config.app), &world->trace(), &world->log());
  const std::filesystem::path prefsFile = config.prefsFile.empty() ? app->DataFile("prefs.json") : config.prefsFile;
  auto prefs = std::make_unique<Preferences>(prefsFile, &world->log(), &world->time());
  // AppServices has said so in the log.
  if (!app->CanWriteData()) prefs->KeepFile();
  // Moving empties `app`, so the preferences path and the CanWriteData check must come before
  // this.
  world->Install(std::move(app));
  world->Install(std::move(prefs));
  return world;
}

}  // namespace engine
