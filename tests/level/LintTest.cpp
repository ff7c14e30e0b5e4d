// `crypt lint`'s checks: registered rules, one line per fault. (Declared ranges stop the
// load itself; BadLevelTest has them.)
#include <gtest/gtest.h>

#include "engine/level/Lint.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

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

}  // namespace
}  // namespace engine
