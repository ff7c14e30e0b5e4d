// Offline, the hint's Watch button shows the boot scene's no-internet panel: the advert
// manager's own, kept with it across the scene loads and drawn above the level's
// interface, so that its Close button is the one the pointer reaches.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/harness/Harness.h"
#include "game/ads/AdsManager.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

TEST(NoInternetPanel, OfflineTheHintsWatchShowsItAboveTheLevelAndItsCloseHidesIt) {
  const auto dir = engine::testing::TempDir("ads-no-internet");
  const auto script = dir / "offline.jsonl";
  // The boot scene makes the manager; the sandbox is loaded over it, as the menu would.
  // Headless, the screen is 1280 x 720 at the canvases' reference scale.
  std::ofstream(script) << R"({"frame": 1, "console": "scene Sandbox"}
{"frame": 5, "console": "call #enemy SetActive false"}
{"frame": 6, "click": "#objectiveClose"}
{"frame": 10, "click": "#hintButton"}
{"frame": 12, "pointer": {"at": [490, 420], "down": true}}
{"frame": 14, "pointer": {"at": [560, 440], "down": true}}
)";
  engine::HarnessOptions options;
  options.levels = CRYPT_SOURCE_DIR "/levels";
  options.script = script;
  options.dataDir = dir;
  options.online = false;
  engine::Harness harness(options);
  ASSERT_FALSE(harness.Start());
  engine::World& world = harness.world();
  const auto stepTo = [&](int64_t frame) {
    while (world.time().frameCount() <= frame) world.Step(options.dt);
  };
  stepTo(11);
  ASSERT_EQ(world.activeScene().name(), "Sandbox");
  ASSERT_TRUE(AdsManager::Of(world));
  engine::GameObject* panel = AdsManager::Of(world)->noInternetPanel.get();
  ASSERT_NE(panel, nullptr) << "the boot scene's manager came along with its panel";
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(world.activeScene().FindByLevelId("hintPanel")->activeSelf());

  stepTo(12);
  EXPECT_TRUE(panel->activeSelf()) << "Watch, offline, shows the panel";
  // Its Close overlaps the hint panel's Watch: the press reaches the one on top.
  stepTo(14);
  EXPECT_FALSE(panel->activeSelf()) << "the panel's Close was under the level's Watch";
  EXPECT_TRUE(world.activeScene().FindByLevelId("hintPanel")->activeSelf()) << "the hint panel stays for its own Close";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
