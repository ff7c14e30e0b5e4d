#include "engine/level/ScratchWorld.h"

#include <stdlib.h>

#include <string>

namespace engine {

ScratchWorld::ScratchWorld() {
  std::string pattern = (std::filesystem::temp_directory_path() / "crypt-scratch-XXXXXX").string();
  // Without a folder of its own the world would read and write the player's real one.
  if (mkdtemp(pattern.data())) dir_ = pattern;
  WorldConfig config;
  config.app.headless = true;
  config.app.dataDir = dir_.empty() ? std::filesystem::path("/nonexistent/crypt-scratch") : dir_;
  world_ = MakeWorld(config);
}

ScratchWorld::~ScratchWorld() {
  world_.reset();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace engine
