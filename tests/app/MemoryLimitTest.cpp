// The game under a memory limit: whatever allocation fails (reading the level, making its
// objects, Bullet's contacts in a step), it stops with "out of memory" and code 1, never
// a signal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The deepest pile the loader takes: 100 crates at one spot.
json Pile() {
  json objects = json::array();
  objects.push_back({{"id", "floor"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}});
  for (int i = 0; i < 100; ++i)
    objects.push_back({{"id", "crate" + std::to_string(i)},
                       {"position", {0, 0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}, {"mass", 5}}}}});
  return {{"scene", "Pile"}, {"objects", objects}};
}

TEST(MemoryLimit, TheGameRunsOrSaysItIsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space up front, so no limit on it can be set";
#endif
  const fs::path dir = fs::temp_directory_path() / ("crypt_memory_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "pile.json") << Pile().dump();
  // From too little to load the program's libraries up to enough for the run, so the limit
  // is met at every stage on the way: each run ends in one of three ways.
  int outOfMemory = 0;
  bool ran = false;
  for (int mb = 16; mb <= 1024 && !ran; mb += 4) {
    const auto r = engine::testing::RunCommand("ulimit -v " + std::to_string(mb * 1024) + "; exec '" CRYPT_BINARY
                                               "' --headless --frames 10 --scene '" + (dir / "pile.json").string() +
                                               "' --data-dir '" + (dir / "data").string() + "'");
    if (r.code == 0) {
      ran = true;
    } else if (r.code == 1) {
      EXPECT_NE(r.output.find("crypt: out of memory"), std::string::npos) << mb << " MB: " << r.output;
      ++outOfMemory;
    } else {
      EXPECT_EQ(r.code, 127) << mb << " MB: " << r.output;
      EXPECT_NE(r.output.find("error while loading shared libraries"), std::string::npos) << mb << " MB: " << r.output;
    }
  }
  EXPECT_TRUE(ran) << "the pile runs within 1 GB";
  EXPECT_GT(outOfMemory, 0) << "some limit lets the program start but not finish";
  fs::remove_all(dir);
}

}  // namespace
