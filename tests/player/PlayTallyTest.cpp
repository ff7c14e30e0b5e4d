// What a run's closing line says the player did: metres walked (a teleport, a hiding
// place or a reload is not a walk), items picked up, and catches, each counted once.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "game/player/PlayTally.h"
#include "game/player/PlayerController.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

struct TalliedRun {
  engine::HarnessOptions options;
  std::unique_ptr<engine::Harness> harness;

  TalliedRun(const std::string& scene, const std::string& script) {
    options.scene = scene;
    options.script = script;
    options.dataDir = engine::testing::TempDir("play-tally");
    harness = std::make_unique<engine::Harness>(options);
    tally();
    if (const auto failure = harness->Start()) ADD_FAILURE() << failure->message;
  }
  ~TalliedRun() { std::filesystem::remove_all(options.dataDir); }
  PlayTally& tally() { return harness->world().Get<PlayTally>(); }
  PlayerController& player() {
    return *harness->world().activeScene().FindWithTag("Player")->GetComponent<PlayerController>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) harness->world().Step(options.dt);
  }
};

TEST(PlayTally, TheSandboxWalkCountsItsMetresAndItsThreeItems) {
  TalliedRun run("Sandbox", CRYPT_SOURCE_DIR "/tests/app/walkthrough.jsonl");
  run.harness->Run();
  // Four walks of a few seconds each at the sandbox's 2.5 m/s; the four teleports between
  // the stations (some 45 m in all) are not walks.
  EXPECT_GT(run.tally().walked(), 8);
  EXPECT_LT(run.tally().walked(), 20);
  EXPECT_EQ(run.tally().pickups(), 3) << "the key, the padlock key and the relic";
  EXPECT_EQ(run.tally().catches(), 0);
  EXPECT_TRUE(run.tally().sawPlayer());
}

TEST(PlayTally, TeleportsHidingAndReloadsAreNoWalkAndACatchCountsOnce) {
  const auto dir = engine::testing::TempDir("play-tally-script");
  const auto script = dir / "placed.jsonl";
  std::ofstream(script) << R"({"frame": 1, "console": "call #enemy SetActive false"}
{"frame": 5, "console": "teleport 3 1 3"}
{"frame": 10, "console": "teleport -3 1 -3"}
{"frame": 20, "console": "call #bed.HidePlace Interact"}
{"frame": 80, "press": "Unhide"}
)";
  TalliedRun run("Sandbox", script.string());
  run.Steps(140);
  EXPECT_LT(run.tally().walked(), 0.5);

  run.player().locked = true;
  run.Steps(3);
  EXPECT_EQ(run.tally().catches(), 1) << "caught once, however long it lasts";
  ASSERT_TRUE(run.harness->world().scenes().LoadScene("Sandbox"));
  run.Steps(2);
  EXPECT_LT(run.tally().walked(), 0.5) << "the reload puts the player back without a walk";
  run.player().locked = true;
  run.Steps(1);
  EXPECT_EQ(run.tally().catches(), 2);
  std::filesystem::remove_all(dir);
}

TEST(PlayTally, AScreenWithoutAPlayerSaysSo) {
  TalliedRun run(CRYPT_SOURCE_DIR "/tests/fixtures/ads/boot.json", "");
  run.Steps(5);
  EXPECT_FALSE(run.tally().sawPlayer());
  EXPECT_EQ(run.tally().walked(), 0);
}

}  // namespace
}  // namespace game
