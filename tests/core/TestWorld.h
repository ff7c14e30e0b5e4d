/*
 * Builds a throwaway world for one test, with its own directory under the system's temporary path
 * and a trace that can be read back from memory. Tests reach the world through the arrow and star
 * operators and drive its frames by hand with Steps. The world is closed before its directory is
 * deleted.
 */
#pragma once
// A world for tests: its own temporary data directory, the trace kept in memory.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/platform/PlatformWorld.h"

namespace engine::testing {

inline std::filesystem::path TempDir(const std::string& prefix = "crypt-test") {
  // Random numbers in the name keep tests that run at the same time out of each other's
  // directories.
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

struct TestWorld {
  std::filesystem::path dir = TempDir();
  std::unique_ptr<World> world;

  explicit TestWorld(uint64_t seed = 1) {
    WorldConfig config;
    config.seed = seed;
    config.app.dataDir = dir;
    world = MakeWorld(config);
    world->trace().KeepInMemory(true);
  }
  ~TestWorld() {
    // The world goes first, so that nothing in it still uses the directory when that is removed.
    world.reset();
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  World* operator->() { return world.get(); }
  World& operator*() { return *world; }

  void Steps(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }
};

}  // namespace engine::testing
