// `crypt lint` passes the player fixture and catches the level-data faults the player
// and the interactive world cannot work with.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/level/Lint.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Parses the file anew on each call, so a test can break its copy without touching another's.
Json Fixture() {
  std::ifstream in(CRYPT_SOURCE_DIR "/tests/fixtures/player/rooms.json");
  return Json::parse(in);
}

// Returns a reference into the given level, so edits through it change that document. It throws
// when the object or component is absent, so a renamed fixture id stops the test instead of
// leaving the level unbroken.
Json& Component(Json& level, const std::string& id, const std::string& type) {
  for (auto& obj : level["objects"])
    if (obj["id"] == id)
      for (auto& c : obj["components"])
        if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + id);
}

// The linter reads from a path, so the level goes through a temporary file. The unnamed stream
// closes at the end of its statement, which flushes the text before the linter opens the file.
std::vector<std::string> Lint(const Json& level) {
  const auto dir = engine::testing::TempDir("lint");
  const auto file = dir / "level.json";
  std::ofstream(file) << level.dump();
  auto faults = engine::LintLevelFile(file);
  std::filesystem::remove_all(dir);
  return faults;
}

// The baseline for the broken copies: with no faults here, those found there come from the edit.
TEST(PlayerLint, TheFixtureIsClean) { EXPECT_EQ(Lint(Fixture()), std::vector<std::string>{}); }

TEST(PlayerLint, BrokenCopiesNameTheirFault) {
  struct Case {
    const char* fault;
    std::function<void(Json&)> breakIt;
  } cases[] = {
      {"PlayerController.footSteps: needs at least two clips",
       [](Json& l) { Component(l, "player", "PlayerController")["footSteps"] = {"step0"}; }},
      {"Item.itemID: item id 42 is not in the item catalogue",
       [](Json& l) { Component(l, "relic", "Item")["itemID"] = 42; }},
      {"Inventory.handsPos: item id 3 uses hand anchor 1, which handsPos does not have",
       [](Json& l) { Component(l, "player", "Inventory")["handsPos"] = {"#hand0"}; }},
      {"Door.tryOpenName: clip \"Rattle\" is not on the door's animation player",
       [](Json& l) { Component(l, "doorB", "Door")["tryOpenName"] = "Rattle"; }},
      {"DoorSiders.genDoor: is required but not set",
       [](Json& l) { Component(l, "doorAA", "DoorSiders").erase("genDoor"); }},
      {"HidePlace.outPlace: is required but not set",
       [](Json& l) { Component(l, "bed", "HidePlace").erase("outPlace"); }},
      {"the level has no object tagged \"Player\"",
       [](Json& l) {
         for (auto& obj : l["objects"])
           if (obj["id"] == "player") obj.erase("tag");
       }},
      {"a lock needs a RigidBody",
       [](Json& l) {
         // Erases by position: the RigidBody must stay the second component of lock1 in the
         // fixture, or this breaks something else.
         for (auto& obj : l["objects"])
           if (obj["id"] == "lock1") obj["components"].erase(obj["components"].begin() + 1);
       }},
      {"give the side a kinematic RigidBody of its own",
       [](Json& l) {
         // Likewise by position: the side's RigidBody must stay its last component.
         for (auto& obj : l["objects"])
           if (obj["id"] == "doorCA") obj["components"].erase(obj["components"].end() - 1);
       }},
  };
  for (const auto& c : cases) {
    Json level = Fixture();
    c.breakIt(level);
    const auto faults = Lint(level);
    bool found = false;
    // A case passes when one message contains its text, so further faults caused by the same edit
    // are tolerated.
    for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << "expected a fault containing: " << c.fault << "\ngot " << ::testing::PrintToString(faults);
  }
}

}  // namespace
}  // namespace game
