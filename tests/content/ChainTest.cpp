// The crypt's task chain walked in order, as tools/levelgen writes the walk: the player
// stands where the generator says, aims at each key, lock, door and tile, presses Use,
// and so opens every door, drops every lock, solves the board and brings the relic back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tests/support/PlayedRun.h"

namespace game {
namespace {

struct Walked : engine::testing::PlayedRun {
  explicit Walked(const std::string& script)
      : PlayedRun(CRYPT_SOURCE_DIR "/levels", "Crypt_Level", CRYPT_SOURCE_DIR "/tests/content/" + script) {}
  int64_t Frame(const std::string& kind, const std::string& key, const std::string& value,
                const std::string& object = "") const {
    for (const auto& l : lines)
      if (l["kind"] == kind && l.value(key, "") == value && (object.empty() || l.value("object", "") == object))
        return l["frame"];
    return -1;
  }
  long Count(const std::string& kind, const std::string& key, const std::string& value) const {
    return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l["kind"] == kind && l.value(key, "") == value; });
  }
};

const Walked& Walk() {
  static const Walked walked("crypt_chain.jsonl");
  return walked;
}

TEST(CryptChain, EveryStepCompletesInOrder) {
  const auto& w = Walk();
  // The analytics service comes up two seconds in, after the first pick-up.
  int64_t last = 0;
  for (int step = 2; step <= 8; ++step) {
    const int64_t at = w.Frame("analytics", "name", "task_complete" + std::to_string(step));
    EXPECT_GT(at, last) << "step " << step;
    last = at;
  }
  EXPECT_EQ(w.Count("analytics", "name", "task_complete9"), 0);
}

TEST(CryptChain, EveryDoorOpensAndEveryLockDrops) {
  const auto& w = Walk();
  for (const char* door : {"cellDoor", "guardDoor", "ironDoor", "chapelDoor", "catacombDoor", "ossuaryGate",
                           "storeDoor", "sanctumDoor", "tombDoor"})
    EXPECT_GT(w.Frame("clip", "clip", "DoorOpenA", std::string(door) + "/door"), 0) << door;
  EXPECT_GT(w.Frame("clip", "clip", "WinchTurn", "winch"), 0);
  EXPECT_GT(w.Frame("clip", "clip", "LockOpen", "sanctumPadlock"), 0);
  const int64_t upper = w.Frame("clip", "clip", "LockOpen", "padlockUpper");
  const int64_t lower = w.Frame("clip", "clip", "LockOpen", "padlockLower");
  EXPECT_GT(upper, 0);
  EXPECT_GT(lower, upper);
  EXPECT_GT(w.Frame("clip", "clip", "DoorOpenA", "ossuaryGate/door"), lower) << "the gate opens only once both locks are off";
  // Each key reaches its door before the door is tried, so none rattles.
  EXPECT_EQ(w.Count("sound", "clip", "rattle"), 0);
}

TEST(CryptChain, TheBoardOpensTheNicheBeforeItsKeyIsTaken) {
  const auto& w = Walk();
  const int64_t solved = w.Frame("clip", "clip", "SlabSink", "slab");
  ASSERT_GT(solved, 0);
  EXPECT_EQ(w.Count("clip", "clip", "SlabSink"), 1);
  EXPECT_GT(w.Frame("analytics", "name", "task_complete7"), solved);
}

TEST(CryptChain, TheAltarRevealsTheDeadAndCompletesTheLevel) {
  const auto& w = Walk();
  const int64_t relic = w.Frame("analytics", "name", "task_complete8");
  const int64_t skeleton = w.Frame("active", "object", "skeleton");
  const int64_t complete = w.Frame("analytics", "name", "game_complete ");
  EXPECT_GT(skeleton, relic);
  EXPECT_EQ(complete - skeleton, 240) << "the skeleton shows for 4 s";
  EXPECT_EQ(w.Count("analytics", "name", "game_complete "), 1);
  EXPECT_EQ(w.Count("analytics", "name", "game_over"), 0);
  EXPECT_EQ(w.taskCounter, 0);
}

TEST(CryptChain, TheAlcovesCageDropsOnWhoeverWalksInAndEndsTheLevel) {
  // From the alcove's mouth straight in under the cage: leaving the trigger drops it.
  const Walked w("crypt_cage.jsonl");
  const int64_t dropped = w.Frame("clip", "clip", "CageDrop", "cage");
  EXPECT_EQ(dropped, 40) << "the cage drops as the player leaves the trigger, not as it enters";
  EXPECT_EQ(w.Frame("analytics", "name", "game_over") - 40, 180) << "3 s after stepping into the cage";
}

TEST(CryptPanels, EveryButtonDoesWhatItSays) {
  // crypt_panels.jsonl presses the level's buttons in turn, from the objective's OK to the
  // pause panel's way back to the main menu.
  const Walked w("crypt_panels.jsonl");
  struct Toggle {
    const char* object;
    bool shown;
    int64_t frame;
  };
  const Toggle toggles[] = {
      {"objective", false, 2},         {"hintPanel", true, 200},         {"hintPanel", false, 205},
      {"pausePanel", true, 600},       {"options/optionsPanel", true, 610}, {"gameFailed", true, 630},
      {"loading", true, 640},
  };
  for (const auto& t : toggles) {
    const auto at = std::find_if(w.lines.begin(), w.lines.end(), [&](const auto& l) {
      return l["kind"] == "active" && l["object"] == t.object && l["active"] == t.shown;
    });
    ASSERT_NE(at, w.lines.end()) << t.object;
    EXPECT_EQ((*at)["frame"], t.frame) << t.object;
  }
  EXPECT_EQ(w.Frame("analytics", "name", "hint_task0"), 215);
  EXPECT_EQ(w.Frame("analytics", "name", "game_over"), 630);
  EXPECT_EQ(w.Frame("scene", "how", "single"), 640) << "Try again reloads the level";
  EXPECT_EQ(w.Frame("scene", "name", "MainMenu"), 714) << "Main menu loads it after the loading bar";
  // The save button writes the file, which says where.
  EXPECT_TRUE(std::any_of(w.lines.begin(), w.lines.end(), [](const auto& l) {
    return l["kind"] == "log" && l.value("message", "").ends_with("/save.xml") && l["frame"] == 605;
  }));
  // The advert's reward takes the arrow down; the options' Back reopens the pause panel.
  long arrows = 0, pauses = 0;
  for (const auto& l : w.lines) {
    if (l["kind"] != "active") continue;
    if (l["object"] == "hintArrow" && l["active"] == false) ++arrows;
    if (l["object"] == "pausePanel" && l["active"] == true && l["frame"] == 615) ++pauses;
  }
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(pauses, 1);
}

// The cell is open and the iron key taken when the player restarts from the pause panel:
// the level comes back at that step, with the cell door as it was left, the used-up cell
// key gone and the iron key back on its table.
TEST(CryptRestart, KeepsTheWorldTheStepsSoFarHaveChanged) {
  const Walked w("crypt_restart.jsonl");
  EXPECT_EQ(w.Count("scene", "name", "Crypt_Level"), 2) << "the restart reloads the level";
  const auto dumped = [&](const std::string& target) -> nlohmann::json {
    for (const auto& l : w.lines)
      if (l["kind"] == "dump" && l["target"] == target) return l["fields"];
    return {};
  };
  const auto door = dumped("#cellDoor/door.Door");
  ASSERT_FALSE(door.is_null());
  EXPECT_EQ(door["locked"], false);
  EXPECT_EQ(door["state"], "openA");
  const auto key = dumped("#ironKey.Transform");
  ASSERT_FALSE(key.is_null());
  EXPECT_NEAR(key["position"][0].get<float>(), 6.2f, 1e-4f);
  EXPECT_NEAR(key["position"][2].get<float>(), 6.4f, 1e-4f);
  bool cellKeyGone = false;
  for (const auto& l : w.lines)
    cellKeyGone = cellKeyGone || l.value("message", "").find("no object with id \"cellKey\"") != std::string::npos;
  EXPECT_TRUE(cellKeyGone);
  EXPECT_EQ(w.taskCounter, 1) << "the iron key, let go, is the current step again";
}

// The iron key, let go in the corridor, is where the player dropped it after a restart:
// it is the current step, so it is switched on only as the level starts, after the
// checkpoint's walk, and is restored as it registers.
TEST(CryptRestart, ADroppedKeyComesBackWhereItWasDropped) {
  const Walked w("crypt_drop_restart.jsonl");
  EXPECT_EQ(w.Count("scene", "name", "Crypt_Level"), 2) << "the restart reloads the level";
  std::vector<nlohmann::json> keys;
  for (const auto& l : w.lines)
    if (l["kind"] == "dump" && l["target"] == "#ironKey.Transform") keys.push_back(l["fields"]["position"]);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_GT(std::abs(keys[0][2].get<float>() - 6.4f), 1.0f) << "dropped away from its table: " << keys[0];
  // It was still settling on the floor when the checkpoint was written.
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(keys[1][axis].get<float>(), keys[0][axis].get<float>(), 0.01f) << "back where it was dropped: " << keys[1];
  EXPECT_EQ(w.taskCounter, 1);
}

TEST(CryptChain, NothingInTheLevelIsAFault) {
  for (const auto& l : Walk().lines)
    if (l["kind"] == "log") {
      EXPECT_NE(l.value("level", ""), "warning") << l.dump();
    }
}

}  // namespace
}  // namespace game
