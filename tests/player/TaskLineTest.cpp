// The task line an item shows when it is active at level start, whether the level
// manager comes before or after it in the file (objects wake in file order).
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/level/GameManager.h"
#include "tests/support/LevelTest.h"

namespace game::testing {
namespace {

class TaskLine : public engine::testing::LevelTest {};

TEST_F(TaskLine, TheFirstTaskShowsWhicheverComesFirst) {
  std::ifstream in(CRYPT_SOURCE_DIR "/tests/fixtures/player/first_task.json");
  const auto itemFirst = nlohmann::json::parse(in);
  auto managerFirst = itemFirst;
  std::reverse(managerFirst["objects"].begin(), managerFirst["objects"].end());

  const auto dir = engine::testing::TempDir("task_line");
  for (const auto& [name, level] : {std::pair{"item first", itemFirst}, {"manager first", managerFirst}}) {
    std::ofstream(dir / "level.json") << level.dump();
    Load("FirstTask", (dir / "level.json").string());
    Steps(1);
    EXPECT_EQ(Get<engine::Text>("taskText").text, "Find the key") << name;
    ASSERT_TRUE(GameManager::Of(*world)) << name;
    EXPECT_EQ(GameManager::Of(*world)->item.get(), &Obj("key")) << name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
