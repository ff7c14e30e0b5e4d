// Whole runs: the bot plays the sandbox and the crypt to their ends on fixed seeds, through the same
// harness `crypt --autoplay --headless` uses, and the command prints its summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/harness/Harness.h"
#include "game/bot/BotDriver.h"
#include "tests/platform/TempDir.h"
#include "tests/support/Command.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = CRYPT_SOURCE_DIR;

struct Played {
  bool completed = false;
  double seconds = 0;
  int catches = 0;
  int tasks = 0;
  size_t notes = 0;
  // Log lines that say the task chain has run past its objects.
  size_t taskFaults = 0;
};

// Plays until the level is complete, `tasks` task lines are done, or `limit` seconds pass.
Played Play(const std::string& scene, uint64_t seed, double limit, int tasks = 1000) {
  engine::HarnessOptions options;
  options.scene = scene;
  options.levels = kSource / "levels";
  options.seed = seed;
  const engine::TempDir data;
  options.dataDir = data.path();
  engine::Harness harness(options);
  harness.world().trace().KeepInMemory(true);
  auto& driver = harness.world().Get<game::bot::BotDriver>();
  driver.SetSeed(seed);
  if (auto failure = harness.Start()) {
    ADD_FAILURE() << failure->message;
    return {};
  }
  while (driver.clock() < limit && !driver.bot().completed() && driver.bot().tasksDone() < tasks)
    harness.world().Step(options.dt);
  Played played;
  played.completed = driver.bot().completed();
  played.seconds = driver.clock();
  played.catches = driver.bot().catches();
  played.tasks = driver.bot().tasksDone();
  played.notes = harness.world().trace().Of("bot").size();
  for (const auto& line : harness.world().trace().Of("log"))
    played.taskFaults += line.value("message", "").find("Task has no object") != std::string::npos;
  return played;
}

TEST(Autoplay, FinishesTheSandboxOnFixedSeeds) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played played = Play((kSource / "levels/sandbox.json").string(), seed, 15 * 60);
    EXPECT_TRUE(played.completed) << "after " << played.seconds << " s with " << played.catches << " catches";
    EXPECT_EQ(played.tasks, 4) << "key, padlock key, relic, the sealed chamber";
    EXPECT_GT(played.notes, 0u);
  }
}

TEST(Autoplay, TheSandboxsRestartsKeepTheChainWithTheWorld) {
  // Seed 105 is caught in the sandbox; each restart must bring the world
  // back at the step the counter holds, or the chain runs ahead of its task objects.
  const Played played = Play((kSource / "levels/sandbox.json").string(), 105, 8 * 60);
  EXPECT_GE(played.catches, 1);
  EXPECT_TRUE(played.completed);
  EXPECT_EQ(played.taskFaults, 0u) << "after " << played.seconds << " s with " << played.catches << " catches";
}

TEST(Autoplay, GetsThroughTheCryptsFirstSteps) {
  // Its first two keys and the doors they open: the cell, the corridor, the guard room.
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played played = Play("Crypt_Level", seed, 3 * 60, 2);
    EXPECT_EQ(played.tasks, 2) << "after " << played.seconds << " s with " << played.catches << " catches";
  }
}

TEST(Autoplay, FinishesTheCryptOnFixedSeeds) {
  // Caught on the way each time: the restart brings the world back at the step it had
  // reached (its checkpoint), and the run still reaches the end.
  for (uint64_t seed : {11u, 17u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played played = Play("Crypt_Level", seed, 20 * 60);
    EXPECT_TRUE(played.completed) << "after " << played.seconds << " s with " << played.catches << " catches";
    EXPECT_EQ(played.tasks, 9);
    EXPECT_GE(played.catches, 1);
  }
}

TEST(Autoplay, PrintsASummaryAndSaysWhetherItCompleted) {
  const engine::TempDir data;
  const std::string crypt = std::string(CRYPT_BINARY) + " --autoplay --headless --levels " +
                            (kSource / "levels").string() + " --data-dir " + data.path().string();
  const auto done = engine::testing::RunCommand(crypt + " --scene Sandbox --seed 2 --minutes 15");
  EXPECT_EQ(done.code, 0) << done.output;
  EXPECT_NE(done.output.find("autoplay: completed, 4 tasks done"), std::string::npos) << done.output;
  EXPECT_NE(done.output.find("crypt: ended in Sandbox after "), std::string::npos) << done.output;

  // A scene with nothing to play: the bot looks on until the time is up, and says so.
  const auto menu = engine::testing::RunCommand(crypt + " --scene MainMenu --minutes 0.1");
  EXPECT_EQ(menu.code, 3) << menu.output;
  EXPECT_NE(menu.output.find("autoplay: timed out, 0 tasks done"), std::string::npos) << menu.output;
  EXPECT_NE(menu.output.find("ended in MainMenu after 360 frames, 0:06 of play (6.0 s): no player in it"),
            std::string::npos)
      << menu.output;

  // A script's step holds under the bot as in any headless run: six seconds at 0.1 s a frame.
  const fs::path script = data / "slow.jsonl";
  std::ofstream(script) << R"({"frame": 0, "dt": 0.1})" << "\n";
  const auto stepped = engine::testing::RunCommand(crypt + " --scene MainMenu --minutes 0.1 --script " + script.string());
  EXPECT_EQ(stepped.code, 3) << stepped.output;
  EXPECT_NE(stepped.output.find("ended in MainMenu after 60 frames, 0:06 of play (6.0 s)"), std::string::npos)
      << stepped.output;

  const auto bad = engine::testing::RunCommand(crypt + " --minutes -3");
  EXPECT_EQ(bad.code, 2) << bad.output;
  EXPECT_NE(bad.output.find("--minutes expects"), std::string::npos) << bad.output;
}

}  // namespace
