// Whole levels played headless from scripts, read back from their traces: the fixture
// corridor (two pick-ups, the cage, a restart at the same task, the puzzle that opens the
// vault, the final point) and the sandbox's own flow pieces through its buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/support/PlayedRun.h"

namespace game {
namespace {

struct Played : engine::testing::PlayedRun {
  using PlayedRun::PlayedRun;
  // The frame of the nth line of a kind whose text field `key` is `value`; -1 when none.
  int64_t Frame(const std::string& kind, const std::string& key, const std::string& value, int nth = 1) const {
    for (const auto& l : lines)
      if (l["kind"] == kind && l.value(key, "") == value && --nth == 0) return l["frame"];
    return -1;
  }
  int64_t Event(const std::string& name, int nth = 1) const { return Frame("analytics", "name", name, nth); }
  int64_t Shown(const std::string& object) const {
    for (const auto& l : lines)
      if (l["kind"] == "active" && l["object"] == object && l["active"] == true) return l["frame"];
    return -1;
  }
  long Count(const std::string& name) const {
    return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l["kind"] == "analytics" && l["name"] == name; });
  }
  bool FrozeAt(int64_t frame) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l["kind"] == "timescale" && l["frame"] == frame && l["value"] == 0; });
  }
};

TEST(ScriptedRun, FromTheFirstTaskThroughTheCageToCompletion) {
  const Played run(CRYPT_SOURCE_DIR "/tests/fixtures/flow", "FlowCrypt", CRYPT_SOURCE_DIR "/tests/fixtures/flow/run.jsonl");
  // The level holds its own ads manager, which brings the analytics service up two seconds
  // in: the task events of the start and the first pick-ups come before it and are not sent.
  EXPECT_EQ(run.Event("task_complete0"), -1);
  EXPECT_EQ(run.Event("task_complete1"), -1);

  const int64_t dropped = run.Frame("clip", "clip", "CageDrop");
  const int64_t over = run.Event("game_over");
  ASSERT_EQ(dropped, 25);
  EXPECT_EQ(over - dropped, 180) << "3 s after the player stepped into the cage";
  EXPECT_TRUE(run.FrozeAt(over));

  EXPECT_EQ(run.Frame("scene", "how", "single"), 260);
  EXPECT_EQ(run.Event("task_complete2"), 261) << "the restart begins at the same task";
  EXPECT_EQ(run.Event("task_complete2", 2), -1);
  EXPECT_EQ(run.Event("task_complete0", 2), -1);

  EXPECT_EQ(run.Frame("active", "object", "vaultDoor"), 271) << "the second slide solves the puzzle";
  const int64_t skeleton = run.Shown("skeleton");
  EXPECT_EQ(skeleton, 280 + 60) << "a second of fade after entering the final point";
  EXPECT_EQ(run.Shown("gameComplete") - skeleton, 240) << "the skeleton shows for 4 s";
  EXPECT_EQ(run.Count("game_complete "), 1);
  EXPECT_EQ(run.taskCounter, 0);
  EXPECT_EQ(run.timeScale, 0.0f);
}

TEST(ScriptedRun, TheSandboxPausesTrapsRestartsCompletesAndGoesToTheMenu) {
  const Played run(CRYPT_SOURCE_DIR "/levels", "Sandbox", CRYPT_SOURCE_DIR "/tests/fixtures/flow/sandbox.jsonl");
  EXPECT_EQ(run.Shown("pausePanel"), 10);
  EXPECT_TRUE(run.FrozeAt(10));
  EXPECT_EQ(run.Event("game_over") - 31, 180) << "the cage, 3 s after the player stepped in";
  EXPECT_EQ(run.Frame("scene", "how", "single"), 260);
  EXPECT_EQ(run.Frame("active", "object", "chamberSlab"), 271);
  EXPECT_EQ(run.Shown("skeleton"), 280 + 60);
  EXPECT_EQ(run.Event("game_complete "), 280 + 60 + 240);
  EXPECT_EQ(run.Count("game_complete "), 1);
  EXPECT_GT(run.Frame("scene", "name", "MainMenu"), 700);
  for (const auto& l : run.lines) {
    // The consent region's line is at error level by design.
    if (l["kind"] == "log" && l["message"] != "This is not an EU User  ---- Hide Consent Form") {
      EXPECT_EQ(l["level"], "info") << l.dump();
    }
  }
}

}  // namespace
}  // namespace game
