// The checked-in crypt is the generator's output, and it lints clean: nobody edits the
// level without its generator, or the other way round.
#include <gtest/gtest.h>

#include "engine/level/BuildList.h"
#include "engine/level/Lint.h"
#include "tests/support/Command.h"

namespace game {
namespace {

const std::string kSource = CRYPT_SOURCE_DIR;

TEST(CryptLevel, IsWhatItsGeneratorMakes) {
  const auto run = engine::testing::RunCommand("python3 " + kSource + "/tools/levelgen/crypt_level.py --check");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

TEST(CryptLevel, LintsClean) {
  EXPECT_EQ(engine::LintLevelFile(kSource + "/levels/crypt_level.json"), std::vector<std::string>{});
}

TEST(CryptLevel, IsTheSceneTheGameLoadsByName) {
  const auto list = engine::ReadBuildList(kSource + "/levels/build.json");
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[2].name, "Crypt_Level");
  EXPECT_EQ(list[2].file.filename(), "crypt_level.json");
  EXPECT_EQ(list[5].name, "Sandbox");
}

}  // namespace
}  // namespace game
