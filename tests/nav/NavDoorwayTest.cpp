// Doorways that close: agents stop short of a closed one and walk through once it opens.
#include <gtest/gtest.h>

#include "tests/nav/NavFixture.h"
#include "tests/platform/LogCapture.h"

namespace engine::testing {
namespace {

TEST(NavDoorway, AClosedDoorwayKeepsAgentsOutUntilItOpens) {
  NavWorld w;
  NavDoorway& doorway = AddTwoRoomsWithDoorway(w.scene());
  NavAgent& agent = AddAgent(w.scene(), {0, 0, -4});
  w.Build();
  const Vec3 beyond(0, 0, 4);
  agent.SetDestination(beyond);
  w.Steps(20);
  doorway.SetClosed(true);
  EXPECT_TRUE(agent.pathPending()) << "the agent plans again";
  for (int i = 0; i < 300; ++i) {
    w->Step(1.0f / 60.0f);
    ASSERT_LT(agent.transform().position().z, -0.2f) << "through the closed doorway at frame " << i;
  }
  EXPECT_EQ(agent.velocity(), Vec3(0)) << "it waits before the doorway";
  EXPECT_LT(glm::length(Flat(agent.transform().position())), 1.0f) << "it waits at the doorway";
  EXPECT_TRUE(w.nav().SamplePosition({0, 0, 0}, 0.2f)) << "the doorway's floor is still there";

  doorway.SetClosed(false);
  w.WalkUntilStopped(agent);
  EXPECT_LT(glm::distance(Flat(agent.transform().position()), beyond), 0.05f);
}

TEST(NavDoorway, ADoorwayClosedWhenTheSceneIsBuiltIsClosedFromTheStart) {
  NavWorld w;
  AddTwoRoomsWithDoorway(w.scene()).SetClosed(true);
  NavAgent& agent = AddAgent(w.scene(), {3, 0, 4});
  w.Build();
  agent.SetDestination({3, 0, -4});
  w.WalkUntilStopped(agent);
  EXPECT_GT(agent.transform().position().z, 0.2f);
}

TEST(NavDoorway, ADoorwayAwayFromTheFloorIsReported) {
  NavWorld w;
  AddRoom(w.scene());
  GameObject& door = w.scene().CreateObject("doorway");
  door.transform().SetPosition({0, 5, 0});
  door.AddComponent<NavDoorway>();
  LogCapture log;
  w.Build();
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("\"doorway\""), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
