#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/World.h"

namespace engine {

int RunHeadless(const CommandLine& cl) {
  WorldConfig config;
  config.seed = cl.seed;
  if (!cl.dataDir.empty()) config.app.dataDir = cl.dataDir;
  config.app.online = cl.online.value_or(false);
  config.app.headless = true;
  World world(config);
  world.profiler().SetEnabled(cl.profile);
  const int64_t frames = cl.frames.value_or(0);
  for (int64_t i = 0; i < frames && !world.app().QuitRequested(); ++i) world.Step(cl.dt);
  if (cl.profile) std::fputs(world.profiler().Report().c_str(), stdout);
  return 0;
}

}  // namespace engine
