// Waypoint patrol: the choice of waypoint and the pause on arrival.
#include <functional>
#include <set>

#include "game/player/InteractCallEvent.h"
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

TEST_F(Crypt, PatrolNeverChoosesTheFirstWaypoint) {
  Enemy& e = enemy();
  e.SetEnabled(false);
  Obj("player").SetActive(false);
  std::set<int> chosen;
  for (int i = 0; i < 200; ++i) {
    e.wpID = -1;
    e.PatrolWayPoints();
    chosen.insert(e.wpID);
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2, 3}));

  e.wayPoints.resize(2);
  chosen.clear();
  for (int i = 0; i < 50; ++i) {
    e.wpID = -1;
    e.PatrolWayPoints();
    chosen.insert(e.wpID);
  }
  EXPECT_EQ(chosen, (std::set<int>{1}));
  EXPECT_EQ(Obj("wp1").transform().GetSiblingIndex(), 0) << "the chosen waypoint moves to the front of its siblings";
}

TEST_F(Crypt, ThePauseLastsPatrolTimeFromTheFirstFrameOfArrival) {
  Obj("player").SetActive(false);
  Enemy& e = enemy();
  e.wayPoints.resize(2);  // the only target is wp1
  e.wpID = -1;            // choose again
  const auto atWaypoint = [&] {
    return glm::distance(Obj("enemy").transform().position(), Obj("wp1").transform().position()) <=
           agent().stoppingDistance;
  };
  ASSERT_TRUE(StepUntil(atWaypoint, 600));
  const int64_t arrived = world->time().frameCount();
  ASSERT_TRUE(StepUntil([&] { return e.wpID == -1; }, 600));
  const int64_t resumed = world->time().frameCount();
  // patrolTime 2 s: the first of the waits started from that frame on ends it.
  EXPECT_NEAR(static_cast<double>(resumed - arrived), 120.0, 2.0);
  Steps(1);
  EXPECT_EQ(e.wpID, 1) << "the same waypoint again, since it is the only one";
}

// A pause at a waypoint asks to stand still every frame, after the search of a last point
// and before the walk to a hiding place: the one is swallowed, the other wins.
TEST_F(Crypt, APauseOverridesAHeardPointButNotAHidingPlace) {
  struct Case {
    const char* what;
    std::function<void()> tell;
    bool leaves;
  } cases[] = {
      {"a heard point", [&] { enemy().CallEnemy({-8, 0, -3}); }, false},
      {"a hiding place", [&] { Get<InteractCallEvent>("bed").InteractCall(); }, true},
  };
  Enemy& e = enemy();
  e.wayPoints.resize(2);  // wp1 is the only target: every pause is there
  const engine::Vec3 wp1 = Obj("wp1").transform().position();
  for (const auto& c : cases) {
    PlaceEnemy(wp1, 0);
    e.wpID = -1;
    Steps(2);
    ASSERT_EQ(e.wpID, 1) << c.what;
    c.tell();
    Seconds(1);  // inside patrolTime
    EXPECT_EQ(glm::distance(Obj("enemy").transform().position(), wp1) > 1.0f, c.leaves) << c.what;
    e.lastSawPoint = engine::Vec3(0);
  }
}

TEST_F(Crypt, MagnitudeIsZeroWhileTheAgentIsDisabled) {
  Obj("player").SetActive(false);
  Steps(30);
  EXPECT_GT(Get<engine::Animator>("enemy").GetFloat("Magnitude"), 0.1f);
  agent().SetEnabled(false);
  Steps(2);
  EXPECT_EQ(Get<engine::Animator>("enemy").GetFloat("Magnitude"), 0.0f);
}

}  // namespace
}  // namespace game::testing
