#pragma once
// A headless world with a temporary data folder of its own, removed with it: for checking
// levels without touching the player's preferences or save file.
#include <filesystem>
#include <memory>

#include "engine/platform/PlatformWorld.h"

namespace engine {

class ScratchWorld {
 public:
  ScratchWorld();
  ~ScratchWorld();
  ScratchWorld(const ScratchWorld&) = delete;
  ScratchWorld& operator=(const ScratchWorld&) = delete;

  World& operator*() { return *world_; }
  World* operator->() { return world_.get(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
