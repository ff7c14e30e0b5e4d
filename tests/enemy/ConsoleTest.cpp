// What the console and scripts may do to the stalker and its door: states go by number or
// by name and dump by name, a number no state has is refused, and a waypoint index the
// list does not hold is a logged level-data fault, never a crash.
#include "engine/harness/Console.h"
#include "game/world/Door.h"
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

class ConsoleOnTheStalker : public Crypt {
 protected:
  engine::Console& console() { return world->Get<engine::Console>(); }
  engine::TraceLine LastDump() { return world->trace().Of("dump").back()["fields"]; }
};

TEST_F(ConsoleOnTheStalker, StatesTakeANumberOrANameAndDumpAsNames) {
  struct Case {
    const char* command;
    bool accepted;
    const char* target;
    const char* field;
    const char* dumped;
  } cases[] = {
      {"set #door.Door state 2", true, "#door.Door", "state", "openB"},
      {"set #door.Door state openA", true, "#door.Door", "state", "openA"},
      {"set #door.Door state 3", false, "#door.Door", "state", "openA"},
      {"set #door.Door state -1", false, "#door.Door", "state", "openA"},
      {"set #enemy.Enemy searchState 2", true, "#enemy.Enemy", "searchState", "atHidePlace"},
      {"set #enemy.Enemy searchState lookingAround", true, "#enemy.Enemy", "searchState", "lookingAround"},
      {"set #enemy.Enemy catchPlayerState 4", true, "#enemy.Enemy", "catchPlayerState", "struckInBed"},
      {"set #enemy.Enemy catchPlayerState 5", false, "#enemy.Enemy", "catchPlayerState", "struckInBed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console().Execute(c.command), c.accepted) << c.command;
    ASSERT_TRUE(console().Execute(std::string("dump ") + c.target));
    EXPECT_EQ(LastDump()[c.field], c.dumped) << c.command;
  }
}

TEST_F(ConsoleOnTheStalker, AWaypointIndexOutsideTheListIsAFaultAndThePatrolChoosesAgain) {
  for (const int wp : {-5, -2, 4, 99}) {
    ASSERT_TRUE(console().Execute("set #enemy.Enemy wpID " + std::to_string(wp)));
    Steps(2);
    EXPECT_GE(enemy().wpID, 1) << wp;
    EXPECT_LT(enemy().wpID, 4) << wp;
  }
  EXPECT_EQ(Count("log", "level", "error"), 4u) << "one line per index";
}

}  // namespace
}  // namespace game::testing
