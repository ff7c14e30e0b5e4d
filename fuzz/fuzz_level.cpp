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

namespace engine {
namespace {

// One data folder for the whole run, so that no world reads the player's own.
struct Sandbox {
  std::filesystem::path dir;
  Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crypt-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    log::SetStderrLevel(log::Level::Error);
  }
  ~Sandbox() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  static const Sandbox sandbox;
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
