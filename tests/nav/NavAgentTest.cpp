// How agents plan and walk: around obstacles, to a stop, to the nearest reachable point,
// not at all while disabled or at time scale 0, and the last destination of a frame wins.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/nav/NavFixture.h"

namespace engine::testing {
namespace {

// Walks one agent per test through a 10 m room and checks position, velocity and path state
// between frames. RoomWithAgent must come first in a test, since it fills the scene before
// building the mesh; a test then sets a destination and steps the world. Time advances only
// through those steps, so a check placed straight after a call sees the state before navigation
// has run. Final positions are mostly compared through Flat, which leaves the height out.
constexpr float kDt = 1.0f / 60.0f;

// Degrees about the vertical: 0 looking along +z and 90 along +x, because x is passed to atan2 as
// the first argument.
float Yaw(const Transform& t) { return std::atan2(t.forward().x, t.forward().z) * kRad2Deg; }

class NavAgentTest : public ::testing::Test {
 protected:
  // Colliders have to be in the scene before Build, which makes the mesh from them. The agent
  // belongs to the scene, so the reference is good as long as w is.
  NavAgent& RoomWithAgent(const Vec3& start, bool pillar = false) {
    AddRoom(w.scene());
    if (pillar) AddPillar(w.scene());
    NavAgent& agent = AddAgent(w.scene(), start);
    w.Build();
    return agent;
  }
  NavWorld w;
};

TEST_F(NavAgentTest, ThePathGoesAroundThePillar) {
  NavAgent& agent = RoomWithAgent({0, 0, -4}, true);
  ASSERT_TRUE(agent.SetDestination({0, 0, 4}));
  float widest = 0;
  // Velocity is still zero before the first step, so without the i > 0 test the loop would end
  // before it began. The 600 frames, ten seconds, bound a walk that never stops.
  for (int i = 0; i < 600 && !(i > 0 && agent.velocity() == Vec3(0)); ++i) {
    w->Step(kDt);
    const Vec3 p = agent.transform().position();
    ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 0.5f) << "inside the pillar at frame " << i;
    widest = std::max(widest, std::abs(p.x));
  }
  // The straight line from z = -4 to 4 keeps x at 0, so only a detour gives a large x. The
  // pillar's side is at 0.5 and the mesh begins about 0.4 m further out.
  EXPECT_GT(widest, 0.8f);
  EXPECT_LT(glm::distance(Flat(agent.transform().position()), Vec3(0, 0, 4)), 0.05f);
  // Arriving does not clear the path: it remains, with nothing left to walk.
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, ItSpeedsUpBrakesAndStopsWithinTheStoppingDistance) {
  NavAgent& agent = RoomWithAgent({-3, 0, -3});
  agent.stoppingDistance = 1.5f;
  const Vec3 target(3, 0, 3);
  agent.SetDestination(target);
  w->Step(kDt);
  // From rest, one frame can add at most acceleration times kDt; the 1e-4 is for rounding.
  EXPECT_LE(glm::length(agent.velocity()), agent.acceleration * kDt + 1e-4f);
  float last = agent.remainingDistance(), fastest = 0;
  int frames = 0;
  while (agent.velocity() != Vec3(0) && frames++ < 600) {
    w->Step(kDt);
    // Strictly less: each step must bring it closer, including the one in which it comes to rest.
    EXPECT_LT(agent.remainingDistance(), last);
    last = agent.remainingDistance();
    fastest = std::max(fastest, glm::length(agent.velocity()));
  }
  // The way is about 8.5 m, less the stopping distance, which is long enough to reach full speed
  // before braking. A loop that never ran would leave fastest at 0 and fail here.
  EXPECT_NEAR(fastest, agent.speed, 0.01f);
  EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
  // At rest a little inside the stopping distance: 10 cm short of 1.5 m.
  EXPECT_NEAR(glm::distance(Flat(agent.transform().position()), target), 1.4f, 0.05f);
  const Vec3 stopped = agent.transform().position();
  w.Steps(30);
  EXPECT_EQ(agent.transform().position(), stopped) << "it stays stopped";
  EXPECT_EQ(agent.velocity(), Vec3(0));
}

TEST_F(NavAgentTest, ADestinationOffTheMeshBringsItToTheNearestReachablePoint) {
  NavAgent& agent = RoomWithAgent({0, 0, -4}, true);
  const Vec3 outside(1, 0, 8);
  // The point lies 3 m beyond the north wall, yet the request is accepted.
  ASSERT_TRUE(agent.SetDestination(outside));
  w.WalkUntilStopped(agent);
  const auto nearest = w.nav().SamplePosition(outside, 500);
  ASSERT_TRUE(nearest);
  EXPECT_LT(glm::distance(agent.transform().position(), *nearest), 0.05f);
  // The agent reports the point it was asked for, not the point on the mesh it walked to.
  EXPECT_EQ(agent.destination(), outside);
}

TEST_F(NavAgentTest, ADisabledAgentStaysPutAndRefusesDestinations) {
  NavAgent& agent = RoomWithAgent({-3, 0, 0});
  agent.SetDestination({3, 0, 0});
  w.Steps(20);
  agent.SetEnabled(false);
  const Vec3 at = agent.transform().position();
  EXPECT_FALSE(agent.SetDestination({0, 0, 3}));
  // A refused request leaves the earlier destination in place.
  EXPECT_EQ(agent.destination(), Vec3(3, 0, 0));
  EXPECT_FALSE(agent.pathPending());
  w.Steps(30);
  EXPECT_EQ(agent.transform().position(), at);
  EXPECT_EQ(agent.velocity(), Vec3(0));
  agent.SetEnabled(true);
  w.Steps(30);
  EXPECT_EQ(agent.transform().position(), at) << "disabling dropped the path";
  EXPECT_FALSE(agent.hasPath());
}

// Asks for two destinations in one Update, as the stalker's steps do.
class TwoRequests : public Component {
 public:
  Ref<NavAgent> agent;
  bool pendingInUpdate = false;
  // Runs in each frame while enabled, so both requests are repeated until the test disables the
  // component.
  void Update() override {
    agent->SetDestination({3, 0, 3});
    agent->SetDestination({-3, 0, 3});
    // Read inside Update, before the frame's navigation phase has had its turn to plan.
    pendingInUpdate = agent->pathPending();
  }
};

TEST_F(NavAgentTest, TheLastOfTwoDestinationsInAFrameWins) {
  NavAgent& agent = RoomWithAgent({0, 0, 0});
  auto& requests = agent.gameObject().AddComponent<TwoRequests>();
  requests.agent = agent;
  w->Step(kDt);
  EXPECT_TRUE(requests.pendingInUpdate);
  EXPECT_FALSE(agent.pathPending()) << "planned in the same frame's navigation phase";
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.destination(), Vec3(-3, 0, 3));
  // From the origin the first destination would give a positive x, so the sign tells which request
  // was followed.
  EXPECT_LT(agent.velocity().x, 0);
  // Otherwise Update would ask for both destinations again in every frame of the walk.
  requests.SetEnabled(false);
  w.WalkUntilStopped(agent);
  EXPECT_LT(glm::distance(Flat(agent.transform().position()), Vec3(-3, 0, 3)), 0.05f);
}

TEST_F(NavAgentTest, NothingMovesAtTimeScaleZero) {
  NavAgent& agent = RoomWithAgent({-3, 0, 0});
  agent.SetDestination({3, 0, 0});
  w.Steps(20);
  w->time().SetTimeScale(0);
  const Vec3 at = agent.transform().position();
  const Quat facing = agent.transform().rotation();
  // Asked for while time stands still, and walked to only after the scale is back at 1.
  agent.SetDestination({3, 0, 2});
  w.Steps(30);
  EXPECT_EQ(agent.transform().position(), at);
  EXPECT_EQ(agent.transform().rotation(), facing);
  EXPECT_FALSE(agent.pathPending()) << "planning needs no time";
  w->time().SetTimeScale(1);
  w.WalkUntilStopped(agent);
  EXPECT_LT(glm::distance(Flat(agent.transform().position()), Vec3(3, 0, 2)), 0.05f);
}

TEST_F(NavAgentTest, ItTurnsAboutTheVerticalToFaceWhereItGoes) {
  NavAgent& agent = RoomWithAgent({-3, 0, 0});
  agent.SetDestination({3, 0, 0});  // to its right
  w->Step(kDt);
  // It starts at yaw 0 with its goal at yaw 90, so the first frame turns it by one full step of
  // angularSpeed.
  EXPECT_NEAR(Yaw(agent.transform()), agent.angularSpeed * kDt, 1e-3f);
  w.WalkUntilStopped(agent);
  EXPECT_NEAR(Yaw(agent.transform()), 90, 0.5f);
  EXPECT_NEAR(agent.transform().up().y, 1, 1e-5f);
}

TEST_F(NavAgentTest, IsStoppedBrakesAndHoldsThePath) {
  NavAgent& agent = RoomWithAgent({-3, 0, 0});
  agent.SetDestination({3, 0, 0});
  w.Steps(60);
  agent.isStopped = true;
  float last = glm::length(agent.velocity());
  for (int i = 0; i < 60; ++i) {
    w->Step(kDt);
    // Each frame must take off at least acceleration times kDt, down to zero, so a slower brake
    // fails at once.
    EXPECT_LE(glm::length(agent.velocity()), std::max(0.0f, last - agent.acceleration * kDt) + 1e-4f);
    last = glm::length(agent.velocity());
  }
  EXPECT_EQ(last, 0.0f);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  // No new destination is given: the kept path is resumed. WalkUntilStopped steps before it looks,
  // and the distance still to go keeps it from taking the standing agent for an arrived one.
  w.WalkUntilStopped(agent);
  EXPECT_LT(glm::distance(Flat(agent.transform().position()), Vec3(3, 0, 0)), 0.05f);
}

TEST_F(NavAgentTest, WarpPutsItOnTheMeshAndDropsThePath) {
  NavAgent& agent = RoomWithAgent({-3, 0, 0});
  agent.SetDestination({3, 0, 0});
  w.Steps(10);
  agent.Warp({2, 0.3f, -2});
  // The warp asks for a height of 0.3 m, well over the 0.06 m allowed, so this passes only if the
  // agent was put down on the floor.
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(2, 0, -2)), 0.06f);
  EXPECT_FALSE(agent.hasPath());
  const Vec3 at = agent.transform().position();
  w.Steps(10);
  EXPECT_EQ(agent.transform().position(), at);
}

}  // namespace
}  // namespace engine::testing
