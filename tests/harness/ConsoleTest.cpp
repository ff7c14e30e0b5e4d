// The developer console: what its commands change, and the commands it refuses with a
// clear error, changing nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/harness/Console.h"
#include "engine/level/BuildList.h"
#include "engine/level/LevelLoader.h"
#include "tests/core/TestWorld.h"
#include "tests/harness/Counter.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

// Feeds command lines to the console of a test world and checks the return value, the logged error
// and the state of the objects named in them. The fixture installs a build list and loads a level
// with a Counter object and a player, which the commands reach by id. A good command returns true
// and changes its target; a refused one returns false, logs exactly one error and leaves the
// values as they were.
const std::string kFixtures = std::string(CRYPT_SOURCE_DIR) + "/tests/fixtures/level/harness/";

struct ConsoleTest : ::testing::Test {
  testing::TestWorld world;
  // Declared after the world because members are initialised in order, and this one is taken from
  // it.
  Console& console = world->Get<Console>();

  void SetUp() override {
    InstallBuildList(*world, ReadBuildList(kFixtures + "build.json"));
    LoadLevelFile(world->activeScene(), kFixtures + "play.json");
  }
  // Looks the object up on each call and does not check for null, so the level file must hold an
  // object "counter" with a Counter on it.
  Counter& counter() { return *world->activeScene().FindByLevelId("counter")->GetComponent<Counter>(); }
};

TEST_F(ConsoleTest, SetsFieldsAndCallsOperations) {
  // The value is the rest of the line, spaces included. A target without a type is resolved by the
  // field or operation named, while "#counter.Counter" names the component itself.
  EXPECT_TRUE(console.Execute("set #counter label lit up"));
  EXPECT_TRUE(console.Execute("set #counter.Counter offset [1, 2, 3]"));
  EXPECT_TRUE(console.Execute("set #player position [4, 5, 6]"));
  // The count starts at 0, so adding 3 and then -1 leaves the 2 expected below.
  EXPECT_TRUE(console.Execute("call #counter Add 3"));
  EXPECT_TRUE(console.Execute("call #counter.Counter Add -1"));
  EXPECT_EQ(counter().label, "lit up");
  EXPECT_EQ(counter().offset, Vec3(1, 2, 3));
  EXPECT_EQ(counter().count, 2);
  EXPECT_EQ(world->activeScene().FindByLevelId("player")->transform().position(), Vec3(4, 5, 6));
}

TEST_F(ConsoleTest, RefusesBadCommandsAndChangesNothing) {
  struct Case {
    // A std::string and not a C string, so that a command can hold a NUL. The row that does so
    // passes its length, 26, with the NUL counted; without it the text would end at "#gh".
    std::string command;
    std::string error;
  };
  // Nested 100000 deep, far past the limit of 64. It must come back as an ordinary error, as a
  // parser that recursed to the bottom could run out of stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {"", "console: empty command"},
      {"fly", "console: unknown command \"fly\" (try help)"},
      {"help me", "console: help takes no arguments"},
      {"call counter Add 1", "console: expected a target \"#id\" or \"#id.Type\", got \"counter\""},
      {"call #counter.Counter", "console: usage: call TARGET Method [arg]"},
      {"call #ghost.Counter Add 1", "console: #ghost.Counter: dangling reference: no object with id \"ghost\""},
      {"call #counter.Lamp Add 1", "console: #counter.Lamp: unknown type \"Lamp\""},
      {"call #player.Counter Add 1", "console: #player.Counter: the object has no Counter"},
      {"call #counter.Counter Fly", "console: #counter.Counter: Counter has no operation \"Fly\""},
      {"call #counter Fly", "console: #counter: no component of the object has an operation \"Fly\""},
      {"call #counter.Counter Add many", "console: #counter.Counter Add: expected a whole number, got \"many\""},
      {"call #counter.Counter Click now", "console: #counter.Counter Click: this operation takes no argument"},
      {"set #counter.Counter count", "console: usage: set TARGET field value"},
      {"set #counter.Counter size 2", "console: #counter.Counter: Counter has no field \"size\""},
      {"set #counter.Counter count 1.5", "console: #counter.Counter count: expected a whole number, got 1.5"},
      {"set #counter.Counter offset [7, \"x\", 9]", "console: #counter.Counter offset: expected [x, y, z], got [7,\"x\",9]"},
      {"set #counter.Counter speed 50", "console: #counter.Counter speed: 50 is outside 0.0..10.0"},
      {"dump", "console: usage: dump TARGET | dump profile"},
      {"dump #ghost", "console: #ghost: dangling reference: no object with id \"ghost\""},
      {"timescale -1", "console: usage: timescale X (a number from 0 to 100)"},
      {"timescale fast", "console: usage: timescale X (a number from 0 to 100)"},
      // 1e30 was taken, and the trace's time wrapped round to negative.
      {"timescale 1e30", "console: usage: timescale X (a number from 0 to 100)"},
      {"timescale 100.5", "console: usage: timescale X (a number from 0 to 100)"},
      {"timescale nan", "console: usage: timescale X (a number from 0 to 100)"},
      {"teleport 1 2", "console: usage: teleport X Y Z"},
      {"teleport 1 up 3", "console: teleport expects three numbers, got \"up\""},
      {"scene Nowhere", "console: scene: no scene \"Nowhere\" in the build list (Play, Other)"},
      {"set #counter.Counter offset " + deep, "console: #counter.Counter offset: nested deeper than 64 levels"},
      // What was typed is echoed escaped: no escape sequence reaches the terminal, no NUL cuts it.
      {"fly\x1b[2J", "console: unknown command \"fly\\x1b[2J\" (try help)"},
      {std::string("call #gh\0ost.Counter Add 1", 26),
       "console: #gh\\x00ost.Counter: dangling reference: no object with id \"gh\\x00ost\""},
      {"set #counter.Counter count \xff", "console: the command is not UTF-8 text"},
  };
  // Drops the lines left by the set-up, so the check for "dump" lines below sees only what the
  // refused commands wrote.
  world->trace().Clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // A new capture for each command, so comparing the whole list also fails on a second message
    // or on an error left by an earlier row.
    LogCapture log;
    EXPECT_FALSE(console.Execute(c.command));
    EXPECT_EQ(log.errors, std::vector<std::string>{c.error});
  }
  EXPECT_EQ(counter().count, 0);
  // A list with one bad entry must be refused as a whole: [7, "x", 9] may not leave the 7 behind.
  EXPECT_EQ(counter().offset, Vec3(0));
  EXPECT_EQ(counter().speed, 1);
  EXPECT_EQ(world->time().timeScale(), 1);
  EXPECT_TRUE(world->trace().Of("dump").empty());
  // Runs a frame before the scene is checked, so that a scene change left waiting for the next
  // frame would show.
  world.Steps(1);
  EXPECT_EQ(world->activeScene().name(), "");
}

TEST_F(ConsoleTest, TeleportNeedsAPlayer) {
  // The object stays in the level and loses only its tag. The three numbers are valid, so the
  // refusal can come only from the search for the player.
  world->activeScene().FindByLevelId("player")->SetTag("Untagged");
  LogCapture log;
  EXPECT_FALSE(console.Execute("teleport 1 2 3"));
  EXPECT_EQ(log.errors, std::vector<std::string>{"console: teleport: no active object is tagged \"Player\""});
}

}  // namespace
}  // namespace engine
