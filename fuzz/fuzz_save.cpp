// Bytes as the save file of a continued game: the save fixture level loads, and its
// restore must read anything (a save, half of one, garbage) without crashing, hanging or
// leaking; what it cannot read it reports and leaves.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformWorld.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  static const fuzz::Sandbox sandbox("crypt-fuzz-save");
  if (!WriteFileAtomic(sandbox.dir / "save.xml", std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  WorldConfig config;
  config.app.dataDir = sandbox.dir;
  const std::unique_ptr<World> world = MakeWorld(config);
  world->Get<Preferences>().SetInt("LoadGame", 1);
  LoadLevelFile(world->activeScene(), CRYPT_SOURCE_DIR "/tests/fixtures/save/vault.json");
  world->Step(1.0f / 60.0f);
  world->Step(1.0f / 60.0f);
  return 0;
}
