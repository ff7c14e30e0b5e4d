// Continuing a saved game: which objects come back as saved, which go, and where a bad
// file stops the restore.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/level/LevelLoader.h"
#include "engine/physics/RigidBody.h"
#include "game/world/Door.h"
#include "game/world/Lock.h"
#include "game/world/Puzzle.h"
#include "game/world/PuzzleBlock.h"
#include "tests/platform/LogCapture.h"
#include "tests/save/SaveVault.h"

namespace game::testing {
namespace {

using Restore = SaveVault;

// The fixture's state as the save file of a game that went on: the key moved and turned,
// the door open towards side B with its padlock dropped, the lamp and the trigger marker
// gone, the board solved.
const char* const kPlayed = R"(<gen>
  <instance id="1" x="0.1" y="3.4028235E+38" z="-1E-07" rx="10" ry="20" rz="30" />
  <instance id="2" locked="False" state="2" locks="0" />
  <instance id="4" x="4.5" y="0.05" z="-0.1" rx="0" ry="0" rz="0" lockState="true" />
  <instance id="10" x="0" y="1.5" z="3" puzzleID="0" />
  <instance id="11" x="0.25" y="1.5" z="3" puzzleID="1" />
  <instance id="12" x="0.5" y="1.5" z="3" puzzleID="2" />
</gen>
)";

TEST_F(Restore, OnlyAContinuedGameReadsTheFile) {
  struct Case {
    const char* name;
    std::optional<int> loadGame;
    bool file;
    bool restored;
  };
  const Case cases[] = {
      {"no key", std::nullopt, true, false}, {"new game", 0, true, false}, {"continued", 1, true, true},
      {"continued, no file", 1, false, false}, {"2", 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteKey(kLoadGameKey);
    if (c.loadGame) prefs().SetInt(kLoadGameKey, *c.loadGame);
    std::filesystem::remove(SavePath());
    if (c.file) WriteSave(kPlayed);
    world->trace().Clear();
    StartLevel();
    EXPECT_EQ(Get<Door>("door").state == DoorState::openB, c.restored);
    EXPECT_EQ(Gone("lamp"), c.restored);
    EXPECT_EQ(Logged("Save file not found!"), 0u);
  }
  // Asked to load directly, a missing file is said so.
  std::filesystem::remove(SavePath());
  manager().Load();
  EXPECT_EQ(Logged("Save file not found!"), 1u);
}

TEST_F(Restore, AContinuedGameIsBackAsSaved) {
  WriteSave(kPlayed);
  Continue();
  const engine::Vec3 key = Get<engine::Transform>("key").position();
  EXPECT_EQ(key, engine::Vec3(0.1f, 3.4028235e38f, -1e-7f));
  const engine::Vec3 turn = Get<engine::Transform>("key").eulerAngles();
  EXPECT_NEAR(turn.x, 10, 1e-3);
  EXPECT_NEAR(turn.y, 20, 1e-3);
  EXPECT_NEAR(turn.z, 30, 1e-3);

  const Door& door = Get<Door>("door");
  EXPECT_FALSE(door.locked);
  EXPECT_EQ(door.locksCount, 0);
  EXPECT_TRUE(door.animationDoor->IsPlaying("OpenB"));
  EXPECT_FALSE(Get<engine::RigidBody>("door").isKinematic);

  // The padlock drops and plays its clip; its door is not counted down a second time.
  EXPECT_TRUE(Get<Lock>("padlock").isOpen);
  EXPECT_FALSE(Get<engine::RigidBody>("padlock").isKinematic);
  EXPECT_TRUE(Get<engine::AnimationPlayer>("padlock").IsPlaying("Drop"));

  EXPECT_EQ(Get<PuzzleBlock>("b1").ID, 1);
  EXPECT_EQ(Get<engine::Transform>("b1").position(), engine::Vec3(0.25f, 1.5f, 3));
  Steps(1);
  EXPECT_TRUE(Gone("lamp"));
  EXPECT_TRUE(Gone("marker"));
  EXPECT_FALSE(Gone("spare"));  // never registered, so never touched
  EXPECT_EQ(manager().objectsToSave.size(), 6u);
}

TEST_F(Restore, AnEmptyRootRemovesEveryRegisteredObject) {
  WriteSave("<gen/>");
  Continue();
  Steps(1);
  for (const char* id : {"key", "door", "lamp", "padlock", "marker", "b0", "b1", "hole"}) EXPECT_TRUE(Gone(id)) << id;
  EXPECT_FALSE(Gone("spare"));
  EXPECT_TRUE(manager().objectsToSave.empty());
}

TEST_F(Restore, ADoorSavedShutStaysShutAndHeld) {
  WriteSave(R"(<gen><instance id="2" locked=" TRUE " state="0" locks="1"/></gen>)");
  Continue();
  const Door& door = Get<Door>("door");
  EXPECT_TRUE(door.locked);
  EXPECT_FALSE(door.animationDoor->IsPlaying());
  EXPECT_TRUE(Get<engine::RigidBody>("door").isKinematic);
}

TEST_F(Restore, TheFirstOfTwoRecordsWithOneIdWins) {
  WriteSave(R"(<gen>
  <instance id="1" x="5" y="6" z="7" rx="0" ry="0" rz="0" />
  <instance id="1" x="-5" y="-6" z="-7" rx="0" ry="0" rz="0" />
</gen>)");
  Continue();
  EXPECT_EQ(Get<engine::Transform>("key").position(), engine::Vec3(5, 6, 7));
}

TEST_F(Restore, ABadRecordStopsTheRestoreThere) {
  struct Case {
    const char* doorRecord;
    const char* why;
  };
  const Case cases[] = {
      {R"(<instance id="2" locked="false" locks="0" />)", "no \"state\" attribute"},
      {R"(<instance id="2" locked="false" state="two" locks="0" />)", "\"state\" is \"two\", not a whole number"},
      {R"(<instance id="2" locked="maybe" state="1" locks="0" />)", "\"locked\" is \"maybe\", not true or false"},
      {R"(<instance id="2" locked="false" state="7" locks="0" />)", "\"state\" is 7, not a door state"},
      // Opening the padlock would count this down past the end of an int.
      {R"(<instance id="2" locked="false" state="0" locks="-2147483648" />)",
       "\"locks\" is -2147483648, and the door has 1 lock to be shut"},
      {R"(<instance id="2" locked="false" state="0" locks="2" />)", "\"locks\" is 2, and the door has 1 lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WriteSave(std::string("<gen>\n  <instance id=\"1\" x=\"5\" y=\"6\" z=\"7\" rx=\"0\" ry=\"0\" rz=\"0\" />\n  ") +
              c.doorRecord + "\n</gen>\n");
    engine::LogCapture log;
    Continue();
    Steps(1);
    // Before the bad record: restored. It and everything after: as the level set them.
    EXPECT_EQ(Get<engine::Transform>("key").position(), engine::Vec3(5, 6, 7));
    EXPECT_TRUE(Get<Door>("door").locked);
    EXPECT_EQ(Get<Door>("door").locksCount, 1);
    EXPECT_FALSE(Gone("lamp"));
    EXPECT_FALSE(Gone("padlock"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("stops at object \"door\" (id 2), instance 2 of"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.why), std::string::npos) << log.errors[0];
  }
}

TEST_F(Restore, ARecordWhoseIdDoesNotReadStopsTheRestoreThere) {
  // Which object it was meant for cannot be told, so nothing after it is trusted; the
  // restore says so once.
  for (const char* bad : {R"(<instance id="two" />)", R"(<instance x="1" />)"}) {
    SCOPED_TRACE(bad);
    WriteSave(std::string("<gen>\n  <instance id=\"1\" x=\"5\" y=\"6\" z=\"7\" rx=\"0\" ry=\"0\" rz=\"0\" />\n  ") +
              bad + "\n  <instance id=\"2\" locked=\"false\" state=\"1\" locks=\"0\" />\n</gen>\n");
    engine::LogCapture log;
    Continue();
    Steps(1);
    EXPECT_EQ(Get<engine::Transform>("key").position(), engine::Vec3(5, 6, 7));
    EXPECT_TRUE(Get<Door>("door").locked);
    EXPECT_FALSE(Gone("lamp")) << "a stopped restore removes nothing after it";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("the restore stops at"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("instance 2 has"), std::string::npos) << log.errors[0];
  }
}

TEST_F(Restore, AFileThatIsNotASaveRestoresNothing) {
  for (const char* text : {"<gen><instance id=\"1\"", "<save><instance id=\"3\"/></save>", "", "\xff\xfe<gen/>"}) {
    SCOPED_TRACE(text);
    WriteSave(text);
    engine::LogCapture log;
    Continue();
    Steps(1);
    EXPECT_FALSE(Gone("lamp"));
    EXPECT_FALSE(Gone("key"));
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

// A board saved solved must open what it opens, once, whether the board's start step or
// the restore runs first; a board saved half-way must not be shuffled away.
class RestoredBoard : public Restore, public ::testing::WithParamInterface<bool> {
 protected:
  void StartLevelWithManager(bool managerFirst, bool markedSolved = false) {
    std::ifstream in(kLevel);
    nlohmann::json level = nlohmann::json::parse(in);
    auto& objects = level["objects"];
    const nlohmann::json saver = objects[0];
    objects.erase(objects.begin());
    if (managerFirst) objects.insert(objects.begin(), saver);
    else objects.push_back(saver);
    for (auto& object : objects)
      if (object["id"] == "board") {
        object["components"][0]["randomize"] = true;
        object["components"][0]["activated"] = markedSolved;
      }
    const std::string text = level.dump();
    prefs().SetInt(kLoadGameKey, 1);
    world->trace().Clear();
    world->scenes().LoadNow(
        engine::SceneEntry{"Vault", [text](engine::Scene& s) { engine::LoadLevel(s, text, "vault.json"); }});
    Steps(2);
  }
  size_t GateSwitches() { return Count("active", "object", "gate"); }
};

TEST_P(RestoredBoard, ASolvedBoardOpensItsWayOnce) {
  WriteSave(kPlayed);
  StartLevelWithManager(GetParam());
  EXPECT_TRUE(Get<Puzzle>("board").activated);
  EXPECT_EQ(GateSwitches(), 1u);
  EXPECT_FALSE(Obj("gate").activeSelf());
}

// The level marks the board solved but lays it out of order: only the restored pieces put
// it in order, and it opens its way once, whichever start runs first.
TEST_P(RestoredBoard, ABoardMarkedSolvedOpensItsWayOnceWhenRestoredInOrder) {
  WriteSave(kPlayed);
  StartLevelWithManager(GetParam(), true);
  EXPECT_EQ(GateSwitches(), 1u);
  EXPECT_FALSE(Obj("gate").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(StartOrder, RestoredBoard, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ManagerFirst" : "BoardFirst"; });

// Only a board that starts after the restore could shuffle what was restored.
TEST_F(RestoredBoard, AHalfWayBoardIsNotShuffledAway) {
  WriteSave(R"(<gen>
  <instance id="10" x="0" y="1.5" z="3" puzzleID="0" />
  <instance id="12" x="0.25" y="1.5" z="3" puzzleID="1" />
  <instance id="11" x="0.5" y="1.5" z="3" puzzleID="2" />
</gen>)");
  // Each start shuffles differently; none may move what was restored.
  for (int start = 0; start < 5; ++start) {
    StartLevelWithManager(true);
    EXPECT_FALSE(Get<Puzzle>("board").activated);
    EXPECT_EQ(Get<PuzzleBlock>("b1").ID, 2);
    EXPECT_EQ(Get<engine::Transform>("b1").position(), engine::Vec3(0.5f, 1.5f, 3));
    EXPECT_EQ(GateSwitches(), 0u);
  }
  Get<PuzzleBlock>("b1").PuzzleMoveBlock();
  EXPECT_EQ(GateSwitches(), 1u);
}

}  // namespace
}  // namespace game::testing
