// `crypt lint`'s checks: registered rules, one line per fault. (Declared ranges stop the
// load itself; BadLevelTest has them.)
#include <gtest/gtest.h>

#include <fstream>

#include "engine/level/Lint.h"
#include "tests/core/TestWorld.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

// Runs the level linter on fixture files and on a small folder written on the spot, and compares
// the lines it gives. LintLevelFile returns the faults of one file, with an empty list for none,
// and a level that fails to load gives its load error as a line. LintLevels takes several files
// and adds counts of faults and clean levels.
const std::string kFixtures = std::string(CRYPT_SOURCE_DIR) + "/tests/fixtures/level/";

TEST(Lint, ReportsRulesOneLineEach) {
  const std::string file = kFixtures + "lint_faults.json";
  EXPECT_EQ(LintLevelFile(file), (std::vector<std::string>{
                                     file + ": object \"gauge\" Probe.count: cannot be negative",
                                 }));
}

TEST(Lint, ALevelThatDoesNotLoadGivesItsError) {
  const std::string file = kFixtures + "dangling.json";
  EXPECT_EQ(LintLevelFile(file), (std::vector<std::string>{
                                     file + ": object \"switch\" Probe.target: dangling reference: no object with id \"lamp\"",
                                 }));
}

TEST(Lint, ACleanLevelHasNoFaults) { EXPECT_TRUE(LintLevelFile(kFixtures + "prefabs.json").empty()); }

TEST(Lint, AFaultInASharedFileIsReportedOnce) {
  const auto dir = testing::TempDir("crypt-lint");
  std::filesystem::create_directory(dir / "prefabs");
  std::ofstream(dir / "prefabs/lamp.json") << R"({"prefabs": {"lamp": {"components": [{"type": "Probe", "cuont": 1}]}}})";
  const std::string level = R"({"scene": "S", "include": ["prefabs/lamp.json"]})";
  std::ofstream(dir / "a.json") << level;
  std::ofstream(dir / "b.json") << level;
  std::ofstream(dir / "c.json") << R"({"scene": "C"})";
  // The clean level stands between the two that share a fault, so the fault has to be remembered
  // past it, and the lines must keep the order given.
  const LintRun run = LintLevels({dir / "a.json", dir / "c.json", dir / "b.json"});
  const std::string d = dir.string();
  ASSERT_EQ(run.lines.size(), 3u) << ::testing::PrintToString(run.lines);
  // rfind from position 0 matches only at the start, so this compares the beginning of the line.
  EXPECT_EQ(run.lines[0].rfind(d + "/prefabs/lamp.json: prefab \"lamp\" Probe.cuont: unknown field", 0), 0u) << run.lines[0];
  EXPECT_EQ(run.lines[1], d + "/c.json: clean");
  EXPECT_EQ(run.lines[2], d + "/b.json: its faults are reported above");
  // Two levels fail through one shared fault, which counts once; b.json adds to neither total.
  EXPECT_EQ(run.faults, 1);
  EXPECT_EQ(run.clean, 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
