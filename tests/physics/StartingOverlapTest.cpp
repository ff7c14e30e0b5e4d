// Dynamic bodies that start inside one another: the query that finds them, the warning
// `crypt lint` gives of each, the loader's refusal of a pile too deep to step, and Bullet
// running out of memory as an exception rather than a crash.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include <nlohmann/json.hpp>

#include "engine/level/LevelLoader.h"
#include "engine/level/Lint.h"
#include "engine/physics/BodyOverlaps.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using nlohmann::json;

BodyBounds Cube(const Vec3& centre, float half = 0.5f) { return {nullptr, centre - Vec3(half), centre + Vec3(half)}; }

TEST(StartingOverlap, PairsAreBoxesCrossingAlongEveryAxis) {
  struct Case {
    const char* name;
    std::vector<BodyBounds> bounds;
    size_t limit;
    size_t pairs;
  };
  std::vector<BodyBounds> pile(5, Cube({0, 0.5f, 0}));
  std::vector<BodyBounds> row;
  for (int i = 0; i < 50; ++i) row.push_back(Cube({0, 0.5f, 1.5f * static_cast<float>(i)}));
  const std::vector<Case> cases = {
      {"faces touching", {Cube({0, 0, 0}), Cube({1, 0, 0}), Cube({0, 1, 0})}, 100, 0},
      {"crossing in x, apart in z", {Cube({0, 0, 0}), Cube({0.5f, 0, 2})}, 100, 0},
      {"crossing in x and z, apart in y", {Cube({0, 0, 0}), Cube({0.5f, 2, 0.5f})}, 100, 0},
      {"one deep in another", {Cube({0, 0, 0}), Cube({0.3f, 0.2f, -0.1f}, 0.2f)}, 100, 1},
      {"a pile of five", pile, 100, 10},
      {"a pile stops at the limit", pile, 3, 3},
      {"a row apart along z", row, 100, 0},
  };
  for (const Case& c : cases) {
    const auto pairs = OverlappingPairs(c.bounds, c.limit);
    EXPECT_EQ(pairs.size(), c.pairs) << c.name;
    for (const auto& [a, b] : pairs) EXPECT_LT(a, b) << c.name;
  }
}

TEST(StartingOverlap, LintWarnsOfEachDynamicBodyStartingInsideAnother) {
  // Kinematic, carried, inactive and trigger-only bodies overlap crateA too and are not
  // named; the turned crate reaches it only by its corners, the cart by a child's sphere.
  const std::string file = std::string(CRYPT_SOURCE_DIR) + "/tests/fixtures/physics/overlapping_crates.json";
  const std::string tail = "; physics pushes them apart with a jolt on the first steps";
  const LintResult result = LintLevel(file);
  EXPECT_EQ(result.lines,
            (std::vector<std::string>{
                file + ": object \"crateA\" RigidBody: warning: starts inside 2 other dynamic bodies (\"crateB\", \"turned\")" + tail,
                file + ": object \"crateB\" RigidBody: warning: starts inside 2 other dynamic bodies (\"crateA\", \"cart\")" + tail,
                file + ": object \"turned\" RigidBody: warning: starts inside 1 other dynamic body (\"crateA\")" + tail,
                file + ": object \"cart\" RigidBody: warning: starts inside 1 other dynamic body (\"crateB\")" + tail,
            }));
  EXPECT_EQ(result.faults, 0);
}

// `count` 1 m crates on a floor: all at one spot, or 2 m apart on a grid; and `statics`
// static boxes piled at one spot of their own.
std::string Crates(int count, bool piled, int statics = 0) {
  json objects = json::array();
  objects.push_back({{"id", "floor"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}});
  for (int i = 0; i < count; ++i) {
    const json position = piled ? json{0, 0.5, 0} : json{2 * (i % 20), 0.5, 2 * (i / 20)};
    objects.push_back({{"id", "crate" + std::to_string(i)},
                       {"position", position},
                       {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}, {"mass", 5}}}}});
  }
  for (int i = 0; i < statics; ++i)
    objects.push_back({{"id", "box" + std::to_string(i)}, {"position", {-10, 0.5, -10}}, {"components", {{{"type", "BoxCollider"}}}}});
  return json{{"scene", "Crates"}, {"objects", objects}}.dump();
}

TEST(StartingOverlap, TheLoaderRefusesAPileTooDeepToStep) {
  // 100 crates piled overlap in 4,950 pairs, 101 in 5,050.
  static_assert(kMaxStartingOverlaps == 5000);
  struct Case {
    const char* name;
    std::string level;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"100 piled", Crates(100, true), true},
      {"101 piled", Crates(101, true), false},
      {"2,000 piled", Crates(2000, true), false},
      {"2,000 on a grid", Crates(2000, false), true},
      {"5,000 static boxes piled beside a few crates", Crates(4, false, 5000), true},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    try {
      LoadLevel(w.scene(), c.level, "crates.json");
      EXPECT_TRUE(c.loads) << c.name;
    } catch (const LevelError& e) {
      EXPECT_FALSE(c.loads) << c.name << ": " << e.what();
      EXPECT_EQ(std::string(e.what()),
                "crates.json: dynamic bodies start inside one another in more than 5000 pairs (\"crate0\" and "
                "\"crate1\" among them), more than physics can step: each overlapping pair holds contacts of its "
                "own, so a pile costs by the square of its bodies; place them apart")
          << c.name;
    }
  }
}

// The address space the process holds now, from /proc/self/statm.
size_t AddressSpace() {
  unsigned long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Built in code, past the loader's bound: 800 crates piled need about 1 GB of contacts.
// With 256 MB to spare Bullet runs out on the first step; without its throwing allocator it
// wrote through the null pointer malloc gave it.
[[noreturn]] void StepPileWithLittleMemory() {
  PhysicsWorld w;
  w.Floor();
  for (int i = 0; i < 800; ++i) w.Body(w.Box("crate" + std::to_string(i), {0, 0.5f, 0}, Vec3(1)).gameObject(), false);
  const rlimit limit{AddressSpace() + (size_t{256} << 20), RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
  try {
    w.Steps(10);
  } catch (const std::bad_alloc&) {
    std::fputs("out of memory\n", stderr);
    std::_Exit(3);
  }
  std::_Exit(0);
}

TEST(StartingOverlap, BulletOutOfMemoryThrowsInsteadOfCrashing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space up front, so no limit on it can be set";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StepPileWithLittleMemory(), ::testing::ExitedWithCode(3), "out of memory");
}

}  // namespace
}  // namespace engine::testing
