// Bytes as a level file, loaded into a fresh world: the loader must turn anything into
// either a level or a LevelError, without crashing, hanging or leaking. The seed corpus
// uses the test Probe, whose fields are of every kind, so that it reaches every codec.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/PlatformWorld.h"
#include "fuzz/FuzzSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  static const fuzz::Sandbox sandbox("crypt-fuzz");
  WorldConfig config;
  config.app.dataDir = sandbox.dir;
  const std::unique_ptr<World> world = MakeWorld(config);
  try {
    LoadLevel(world->activeScene(), std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const LevelError&) {
    // The expected answer to most inputs.
  }
  return 0;
}
