// Scripted runs through the stalker's fixture, read back from their traces: a patrol, a
// chase, the search at the point where the player was when tracking ran out, the bed
// strike ending the level; and the chest catch. Lint catches an enemy with one waypoint.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/harness/Harness.h"
#include "engine/level/Lint.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

// Plays JSON-lines scripts against the crypt fixture in a headless harness and asserts on the
// trace they leave, then checks the level linter on altered copies of the same fixture. The whole
// run happens in the constructor of Played, so a test merely queries the finished lines for the
// frame of a clip, sound or panel, or for the enemy's fields at a dumped frame. The frame numbers
// in the tests belong to the script and the fixture together, and a change to either can shift
// them. The lint half parses the fixture, edits the JSON in memory, writes it to a temporary
// folder and reads the reported lines.
struct Played {
  std::vector<engine::TraceLine> lines;

  explicit Played(const char* script) {
    const auto dir = engine::testing::TempDir("hunt");
    engine::HarnessOptions options;
    options.scene = CRYPT_SOURCE_DIR "/tests/fixtures/enemy/crypt.json";
    options.script = std::string(CRYPT_SOURCE_DIR "/tests/fixtures/enemy/") + script;
    options.dataDir = dir;
    engine::Harness harness(options);
    // Memory keeping is switched on before Start, so that lines traced during the start are kept
    // as well.
    harness.world().trace().KeepInMemory(true);
    // Start gives a false value on success. Google Test's fatal ASSERT macros cannot be used in a
    // constructor, so a failed start is recorded as a failure and the code carries on.
    EXPECT_FALSE(harness.Start());
    harness.Run();
    // The harness is local to the constructor, so the lines have to be taken out before it is
    // destroyed.
    lines = harness.world().trace().lines();
    std::filesystem::remove_all(dir);
  }
  // The enemy's fields as dumped at `frame`.
  engine::TraceLine Dump(int64_t frame) const {
    for (const auto& l : lines)
      if (l["kind"] == "dump" && l["frame"] == frame) return l["fields"];
    // With no dump at that frame the caller gets an empty line, so a comparison with one of its
    // fields fails instead of matching by accident.
    return {};
  }
  // Scans in trace order and returns the first match, or -1 when there is none. The kind is tested
  // first, so the key is read as text on lines of that kind alone; a line without the key reads as
  // an empty string.
  int64_t FirstFrame(const std::string& kind, const std::string& key, const std::string& value) const {
    for (const auto& l : lines)
      if (l["kind"] == kind && l.value(key, "") == value) return l["frame"];
    return -1;
  }
};

TEST(ScriptedRun, HuntEndsWithTheBedStrike) {
  const Played run("hunt.jsonl");
  EXPECT_EQ(run.Dump(120)["wpID"], 1) << "patrolling";
  EXPECT_GE(run.FirstFrame("clip", "clip", "EnemyWalk"), 0);
  EXPECT_EQ(run.Dump(205)["seePlayer"], true) << "chasing";
  // Sight lost at frame 206; lostTime 2 s later the point is where the player is then.
  const auto searched = run.Dump(335)["lastSawPoint"];
  // At 60 frames a second the 2 s are 120 frames: 206 + 120 = 326, so the dump at 335 comes nine
  // frames after tracking ran out. Indexes 0 and 2 are x and z; the height is not compared.
  EXPECT_NEAR(searched[0].get<float>(), 6.0f, 0.01f);
  EXPECT_NEAR(searched[2].get<float>(), 3.0f, 0.01f);
  const int64_t strike = run.FirstFrame("clip", "clip", "StrikeBed");
  // The lookup does not read the line's active value, so this is the panel's first recorded change
  // in either direction.
  const int64_t over = run.FirstFrame("active", "object", "gameFailed");
  // The bound also rules out -1, so a strike that never played stops the test before the order is
  // compared.
  ASSERT_GT(strike, 340);
  EXPECT_GT(over, strike) << "the strike's end calls the game over";
  EXPECT_EQ(run.Dump(900)["catchPlayerState"], "struckInBed");
}

TEST(ScriptedRun, ChestCatch) {
  const Played run("chest.jsonl");
  const int64_t opened = run.FirstFrame("clip", "clip", "ChestOpen");
  // This has to come before the equality below: if neither line were in the trace, both lookups
  // would give -1 and compare equal.
  ASSERT_GT(opened, 12);
  EXPECT_EQ(run.FirstFrame("sound", "clip", "catch"), opened);
  EXPECT_GT(run.FirstFrame("clip", "clip", "StrikeOpen"), opened);
  EXPECT_GT(run.FirstFrame("active", "object", "gameFailed"), opened);
  EXPECT_EQ(run.Dump(700)["catchPlayerState"], "struck");
}

TEST(EnemyLint, TheFixtureIsCleanAndOneWaypointIsAFault) {
  const char* fixture = CRYPT_SOURCE_DIR "/tests/fixtures/enemy/crypt.json";
  // The untouched fixture must report nothing, otherwise the single fault expected further down
  // could not be put down to the edit.
  EXPECT_EQ(engine::LintLevelFile(fixture), std::vector<std::string>{});

  std::ifstream in(fixture);
  auto level = nlohmann::json::parse(in);
  for (auto& obj : level["objects"])
    if (obj.contains("components"))
      for (auto& c : obj["components"])
        if (c["type"] == "Enemy") c["wayPoints"] = {"#wp0"};
  const auto dir = engine::testing::TempDir("lint");
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk when the linter opens it.
  std::ofstream(dir / "one.json") << level.dump();
  const auto faults = engine::LintLevelFile(dir / "one.json");
  // Removed before the ASSERT, which leaves the test at once when it fails and would leave the
  // folder behind.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("Enemy.wayPoints: needs at least two waypoints"), std::string::npos) << faults[0];
}

using Json = nlohmann::json;

// Returns a reference into the level, so that a case edits the document itself and not a copy.
Json& Asset(Json& level, const std::string& name) {
  for (auto& asset : level["assets"])
    if (asset["name"] == name) return asset;
  // Google Test reports the exception as a failure of the running test, so a renamed asset cannot
  // turn a case into an edit of nothing.
  throw std::runtime_error("no asset " + name);
}

// An object with the right id but without the component type also ends in the throw below.
Json& Component(Json& level, const std::string& id, const std::string& type) {
  for (auto& obj : level["objects"])
    if (obj["id"] == id)
      for (auto& c : obj["components"])
        if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + id);
}

TEST(EnemyLint, BrokenCopiesNameTheirFault) {
  struct Case {
    const char* fault;
    std::function<void(Json&)> breakIt;
    // Totals for the whole level, not the number of lines that match the text: the shut door
    // matches on waypoint 2 but must give two warnings in all.
    int faults, warnings;
  } cases[] = {
      {"object \"cam\" AnimationPlayer.clips: \"CamMove\" event 0 (\"FootStepPlay\"): dangling reference: no object "
       "with id \"missing\"",
       [](Json& l) { Asset(l, "CamMove")["events"][0]["target"] = "#missing.PlayerController"; }, 1, 0},
      // The strike's end is what reaches GameOver.
      {"object \"enemy\" Animator.graph: \"StrikeOpen\" event 1 (\"GameOvr\"): GameManager has no operation "
       "\"GameOvr\"",
       [](Json& l) { Asset(l, "StrikeOpen")["events"][1]["method"] = "GameOvr"; }, 1, 0},
      {"Animator.graph: \"EnemyWalk\" event 1 (\"FootStepPlai\"): no component of",
       [](Json& l) { Asset(l, "EnemyWalk")["events"][1]["method"] = "FootStepPlai"; }, 1, 0},
      {"Enemy.wayPoints: warning: waypoint 2 (\"wp2\") cannot be reached from the stalker's start with the "
       "padlocked doors shut",
       [](Json& l) { Component(l, "door", "Door")["locksCount"] = 1; }, 0, 2},
      // Reached, but not where it stands: the stalker halts short of it and waits for good.
      {"Enemy.wayPoints: warning: waypoint 3 (\"wp3\") stands 0.55 m from the nearest place the stalker can stand",
       [](Json& l) {
         // Index 1 is the height; x and z stay as they are.
         for (auto& obj : l["objects"])
           if (obj["id"] == "wp3") obj["position"][1] = 0.6;
       },
       0, 1},
      {"Enemy.doorsLayer: door side \"doorB\" is on layer 11, which doorsLayer leaves out",
       [](Json& l) { Component(l, "enemy", "Enemy")["doorsLayer"] = {10}; }, 2, 0},
  };
  const auto dir = engine::testing::TempDir("lint");
  for (const auto& c : cases) {
    std::ifstream in(CRYPT_SOURCE_DIR "/tests/fixtures/enemy/crypt.json");
    // Parsed anew for each case, so one case's damage does not carry over into the next.
    Json level = Json::parse(in);
    c.breakIt(level);
    std::ofstream(dir / "broken.json") << level.dump();
    const engine::LintResult result = engine::LintLevel(dir / "broken.json");
    bool found = false;
    // Some cases report more than one line, so the text may be in any of them.
    for (const auto& line : result.lines) found = found || line.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << "expected a line containing: " << c.fault << "\ngot "
                       << ::testing::PrintToString(result.lines);
    // Exact counts also catch a break that sets off reports beyond the expected ones.
    EXPECT_EQ(result.faults, c.faults) << c.fault;
    EXPECT_EQ(result.warnings, c.warnings) << c.fault;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
