// The level rules of the level flow, each broken once in the fixture corridor.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/level/Lint.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Breaks parsed level files one rule at a time, writes each to a temporary folder and checks what
// the linter says. ComponentOf hands out a reference into the parsed document, so a case edits the
// level in place, and it throws when the object or component is absent, so a case cannot silently
// change nothing. The fixtures are first shown to report nothing, which is what lets the later
// tests demand exactly one fault per break. The last test uses the sandbox level instead and picks
// one kind of warning out of the linter's full result.
Json& ComponentOf(Json& level, const std::string& id, const std::string& type) {
  for (auto& obj : level["objects"])
    if (obj["id"] == id)
      for (auto& c : obj["components"])
        if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + id);
}

TEST(FlowLint, TheFixturesAreClean) {
  for (const char* file : {"crypt.json", "menu.json", "attacker.json"})
    EXPECT_EQ(engine::LintLevelFile(std::string(CRYPT_SOURCE_DIR "/tests/fixtures/flow/") + file),
              std::vector<std::string>{})
        << file;
}

TEST(FlowLint, EachBrokenRuleIsOneFault) {
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    // A part of the expected line, matched by search, so the text around it may change freely.
    const char* fault;
  };
  const Case cases[] = {
      {"a task counter value without a task object",
       [](Json& l) { ComponentOf(l, "level", "GameManager")["Task"] = {"#key", "#lantern"}; },
       "GameManager.Task: the task counter can reach 2 but Task has no object for it"},
      {"a task object that cannot be hinted",
       [](Json& l) {
         // Erases by position: the indicator has to stay the fourth component of the lantern in
         // the fixture, or this case removes something else.
         for (auto& obj : l["objects"])
           if (obj["id"] == "lantern") obj["components"].erase(3);
       },
       "task object \"lantern\" has no OffscreenIndicator"},
      {"a required panel of the level manager",
       [](Json& l) { ComponentOf(l, "level", "GameManager").erase("AdsArrow"); },
       "GameManager.AdsArrow: is required but not set"},
      {"one character picture",
       [](Json& l) { ComponentOf(l, "level", "GameManager")["CharacterSprites"] = {"boy"}; },
       "GameManager.CharacterSprites: needs two pictures"},
      {"a trap point without its cage",
       [](Json& l) { ComponentOf(l, "trapPoint", "TriggerPoints").erase("CageTrap"); },
       "TriggerPoints.CageTrap: a Trap point without a cage"},
      {"a cage in a level without a level manager",
       [](Json& l) {
         // The manager goes, and with it the buttons bound to it.
         for (auto& obj : l["objects"])
           if (obj["id"] == "level" || obj["id"] == "restartButton" || obj["id"] == "menuButton")
             obj["components"] = Json::array();
       },
       "Traps: the level has no GameManager"},
      {"two blocks swapped on the board",
       [](Json& l) {
         // Exchanging two blocks flips the parity of the arrangement. On a board three wide, no
         // slide changes that parity, so the solved layout is out of reach whatever the moves.
         ComponentOf(l, "b0", "PuzzleBlock")["ID"] = 1;
         ComponentOf(l, "b1", "PuzzleBlock")["ID"] = 0;
       },
       "Puzzle.blocks: the blocks cannot slide into the solved layout"},
  };
  std::ifstream in(CRYPT_SOURCE_DIR "/tests/fixtures/flow/crypt.json");
  const Json fixture = Json::parse(in);
  const auto dir = engine::testing::TempDir("flowlint");
  for (const Case& c : cases) {
    // Each case works on its own copy; the parsed fixture is const and stays whole for the next
    // one.
    Json level = fixture;
    c.breakIt(level);
    // The same file is overwritten each time, and the temporary stream closes it at the end of the
    // statement, before the linter reads it.
    std::ofstream(dir / "broken.json") << level.dump();
    const auto faults = engine::LintLevelFile(dir / "broken.json");
    // Exactly one fault shows that the break has no side effects on other rules, and it must hold
    // before the first element is read.
    ASSERT_EQ(faults.size(), 1u) << c.what << ": " << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
  }
  std::filesystem::remove_all(dir);
}

TEST(FlowLint, ACameraShakeNeedsItsCompanion) {
  const auto dir = engine::testing::TempDir("flowlint");
  // A level with one object and one component is enough, so the missing companion is the single
  // thing reported.
  std::ofstream(dir / "shake.json")
      << R"({"scene": "Shake", "objects": [{"id": "cam", "components": [{"type": "CameraShake"}]}]})";
  const auto faults = engine::LintLevelFile(dir / "shake.json");
  // Cleaned up ahead of the ASSERT, which would skip the removal on failure.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("CameraShake.TempObject: is required but not set"), std::string::npos) << faults[0];
}

TEST(FlowLint, ARestartThatKeepsTheCounterButNotTheWorldIsAWarning) {
  // The sandbox keeps a checkpoint; its pause and game-over buttons write it before the
  // restart, and its complete panel's "Play again" starts afresh on purpose.
  std::ifstream in(CRYPT_SOURCE_DIR "/levels/sandbox.json");
  Json level = Json::parse(in);
  // The sandbox may give other lines as well, so these alone are kept, in the order the linter
  // reports them.
  const auto restartOnly = [](const engine::LintResult& r) {
    std::vector<std::string> out;
    for (const std::string& line : r.lines)
      if (line.find("restarts without SaveGameManager.Checkpoint") != std::string::npos) out.push_back(line);
    return out;
  };
  const auto dir = engine::testing::TempDir("flowlint");
  // Its includes are named relative to its folder.
  std::filesystem::copy(CRYPT_SOURCE_DIR "/levels/prefabs", dir / "prefabs", std::filesystem::copy_options::recursive);
  std::ofstream(dir / "sandbox.json") << level.dump();
  // As it stands the level must give none of these warnings, although its "Play again" button
  // restarts without a checkpoint.
  EXPECT_EQ(restartOnly(engine::LintLevel(dir / "sandbox.json")), std::vector<std::string>{});

  // Both buttons get a new onClick list holding the restart call alone, which drops the checkpoint
  // call that came before it. The braces build an array with one object in it.
  for (auto& obj : level["objects"])
    if (obj["id"] == "pauseRestartButton" || obj["id"] == "restartButton")
      ComponentOf(level, obj["id"], "Button")["onClick"] = {{{"target", "#level.GameManager"}, {"method", "RestartGame"}}};
  // Written over the first file, beside the copied prefabs, so the includes still resolve.
  std::ofstream(dir / "sandbox.json") << level.dump();
  const auto warnings = restartOnly(engine::LintLevel(dir / "sandbox.json"));
  std::filesystem::remove_all(dir);
  // Two and not three: the complete panel's button still draws no warning.
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("pauseRestartButton"), std::string::npos) << warnings[0];
  // With the quotes the whole id has to match, not just a part of a longer one.
  EXPECT_NE(warnings[1].find("\"restartButton\""), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[0].find("warning: "), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace game
