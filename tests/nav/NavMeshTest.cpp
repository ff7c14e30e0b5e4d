// Which colliders make up the navmesh, the level's build settings, nearest-point queries
// and the debug view.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/nav/NavSettings.h"
#include "engine/physics/RigidBody.h"
#include "tests/nav/NavFixture.h"
#include "tests/platform/LogCapture.h"

namespace engine::testing {
namespace {

TEST(NavMesh, OnlyStaticSolidNavigationCollidersOfActiveObjectsTakePart) {
  struct Case {
    const char* what;
    // A plain function pointer, so the rows' lambdas cannot capture anything.
    void (*change)(BoxCollider&);
    bool blocks;
  };
  const Case cases[] = {
      {"a solid box", [](BoxCollider&) {}, true},
      {"a trigger", [](BoxCollider& b) { b.isTrigger = true; }, false},
      {"a box not for navigation", [](BoxCollider& b) { b.navigation = false; }, false},
      {"a box with a rigid body",
       [](BoxCollider& b) { b.gameObject().AddComponent<RigidBody>().isKinematic = true; }, false},
      {"a disabled collider", [](BoxCollider& b) { b.SetEnabled(false); }, false},
      {"a box on an inactive object", [](BoxCollider& b) { b.gameObject().SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    NavWorld w;
    AddRoom(w.scene());
    // The crate covers x and z in [-1, 1] and stands on the floor. If it takes part, the nearest
    // floor is over 1 m from the origin, far outside the 0.2 m query; if not, the floor at the
    // origin answers.
    c.change(AddBox(w.scene(), "crate", {0, 1.5f, 0}, {2, 3, 2}));
    w.Build();
    const bool floorUnderCrate = w.nav().SamplePosition({0, 0, 0}, 0.2f).has_value();
    EXPECT_EQ(floorUnderCrate, !c.blocks) << c.what;
  }
}

// Build is never called here: loading has to do it. The second scene holds an agent but no
// collider, so an old mesh kept by mistake would show.
TEST(NavMesh, LoadingASceneBuildsItsMesh) {
  NavWorld w;
  w->scenes().LoadNow(SceneEntry{"Crypt", [](Scene& s) { AddRoom(s); }});
  EXPECT_TRUE(w.nav().hasMesh());
  EXPECT_GT(w.nav().polygonCount(), 0);
  w->scenes().LoadNow(SceneEntry{"Empty", [](Scene& s) { AddAgent(s, {0, 0, 0}); }});
  EXPECT_FALSE(w.nav().hasMesh()) << "the old scene's mesh goes with it";
}

// Uses TestWorld because NavWorld creates its Navigation in the constructor, too early for this
// case.
TEST(NavMesh, ANavigationMadeLateBuildsTheSceneOnce) {
  // Counts the trace's log lines that report a build; each comparison adds 0 or 1.
  auto builds = [](TestWorld& w) {
    int n = 0;
    for (const auto& line : w->trace().Of("log"))
      n += line["message"].get<std::string>().find("built the navmesh") != std::string::npos;
    return n;
  };
  TestWorld byQuery;
  byQuery->scenes().LoadNow(SceneEntry{"Crypt", [](Scene& s) { AddRoom(s); }});
  // Get makes the Navigation after the scene has loaded, and the very first query must already
  // find a mesh.
  EXPECT_TRUE(byQuery->Get<Navigation>().SamplePosition({0, 0, 0}, 1));
  EXPECT_EQ(builds(byQuery), 1);

  TestWorld byAgent;  // the agent makes it as the scene wakes
  byAgent->scenes().LoadNow(SceneEntry{"Crypt", [](Scene& s) {
    AddRoom(s);
    AddAgent(s, {0, 0, 0});
  }});
  EXPECT_TRUE(byAgent->FindObjectOfType<NavAgent>()->SetDestination({2, 0, 0}));
  EXPECT_EQ(builds(byAgent), 1);
}

TEST(NavMesh, ASceneWithoutWalkableGeometryHasNoMeshAndSaysSoOnce) {
  NavWorld w;
  // The wall's top is only 0.2 m wide, too narrow for an agent to stand on.
  AddBox(w.scene(), "wall", {0, 1.5f, 0}, {10, 3, 0.2f});
  NavAgent& agent = AddAgent(w.scene(), {0, 0, -2});
  LogCapture log;
  w.Build();
  EXPECT_FALSE(w.nav().hasMesh());
  EXPECT_EQ(log.warnings.size(), 1u);
  EXPECT_TRUE(log.errors.empty());
  // The huge radius rules out distance as the reason for finding nothing.
  EXPECT_FALSE(w.nav().SamplePosition({0, 0, -2}, 500));
  EXPECT_FALSE(agent.SetDestination({0, 0, 2}));
  w.Steps(10);
  EXPECT_EQ(agent.transform().position(), Vec3(0, 0, -2));
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinItsRadius) {
  NavWorld w;
  AddRoom(w.scene());
  AddPillar(w.scene());
  w.Build();
  struct Case {
    // Distances are measured in 3D. From (2, 1.3, 2) the floor is 1.3 m down, beyond a radius of 1
    // but within 1.5. From (0, 0.2, 0) the nearest floor is at z = 0.9, sqrt(0.81 + 0.04) = 0.92 m
    // away, so 0.8 misses it and 1.5 finds it.
    Vec3 point;
    float radius;
    std::optional<Vec3> expected;  // up to the voxel size
  };
  const Case cases[] = {
      {{2, 0.5f, 2}, 1.0f, Vec3(2, 0, 2)},
      {{2, 1.3f, 2}, 1.0f, std::nullopt},
      {{2, 1.3f, 2}, 1.5f, Vec3(2, 0, 2)},
      {{0, 0, 8}, 1.5f, std::nullopt},      // outside the room
      {{0, 0, 8}, 500, Vec3(0, 0, 4.5f)},   // the nearest floor, a radius from the wall
      {{0, 0.2f, 0}, 0.8f, std::nullopt},   // inside the pillar, 0.9 m from the nearest floor
      {{0, 0.2f, 0}, 1.5f, Vec3(0, 0, 0.9f)},
  };
  for (const Case& c : cases) {
    const auto got = w.nav().SamplePosition(c.point, c.radius);
    // Fatal on a mismatch, so past the next line both optionals hold a value and can be
    // dereferenced.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.point.x << " " << c.point.y << " " << c.point.z;
    if (!got) continue;
    EXPECT_LE(glm::distance(*got, c.point), c.radius);
    // The pillar's side could be any of four; the distance is what counts there.
    EXPECT_NEAR(glm::distance(*got, c.point), glm::distance(*c.expected, c.point), 0.12f);
  }
}

TEST(NavMesh, BadSettingsAreReportedAndFallBackToTheirDefaults) {
  struct Case {
    const char* json;
    // A pointer to member lets each row name the field it checks.
    float NavSettings::*member;
    float expected;
    size_t errors;
  };
  // Expected fallbacks are read from a default NavSettings, so the table stays right when a
  // default changes.
  const NavSettings d;
  const Case cases[] = {
      {R"({"agentRadius": 0.3})", &NavSettings::agentRadius, 0.3f, 0},
      {R"({"agentRadius": -1})", &NavSettings::agentRadius, d.agentRadius, 1},
      {R"({"agentMaxSlope": 90})", &NavSettings::agentMaxSlope, d.agentMaxSlope, 1},
      {R"({"cellSize": 0})", &NavSettings::cellSize, d.cellSize, 1},
      {R"({"cellHeight": "fine"})", &NavSettings::cellHeight, d.cellHeight, 1},
      {R"({"agentHeight": 0.1})", &NavSettings::agentHeight, d.agentHeight, 1},  // under three cell heights
      {R"({"agentRadius": 0.3, "agentRadious": 1})", &NavSettings::agentRadius, 0.3f, 1},
      {R"([0.3])", &NavSettings::agentRadius, d.agentRadius, 1},
      {R"({"tileSize": 8})", &NavSettings::tileSize, 8, 0},
      {R"({"tileSize": 0.5})", &NavSettings::tileSize, d.tileSize, 1},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps the error counts apart. An unknown key costs one error but
    // does not discard its neighbours: the row with "agentRadious" still gets its radius of 0.3.
    LogCapture log;
    const NavSettings s = ReadNavSettings(nlohmann::json::parse(c.json), "Crypt");
    EXPECT_FLOAT_EQ(s.*c.member, c.expected) << c.json;
    EXPECT_EQ(log.errors.size(), c.errors) << c.json;
    for (const auto& e : log.errors) EXPECT_NE(e.find("\"Crypt\""), std::string::npos) << e;
  }
}

// The north wall's inner face is at z = 5 - 0.1 = 4.9, so a radius of 1 ends the mesh at 3.9. The
// query starts at 4.5, between the two, and must be moved back by about 0.6 m.
TEST(NavMesh, TheLevelsAgentRadiusKeepsTheMeshAwayFromWalls) {
  NavWorld w;
  AddRoom(w.scene());
  w.scene().SetSettings({{"navigation", {{"agentRadius", 1.0}}}});
  w.Build();
  EXPECT_FLOAT_EQ(w.nav().settings().agentRadius, 1.0f);
  const auto nearWall = w.nav().SamplePosition({0, 0, 4.5f}, 2);
  ASSERT_TRUE(nearWall);
  EXPECT_NEAR(nearWall->z, 3.9f, 0.12f);
}

TEST(NavMesh, DebugLinesAreTheMeshEdgesWhenSwitchedOn) {
  NavWorld w;
  AddRoom(w.scene());
  AddPillar(w.scene());
  w.Build();
  // Drawing is off by default, and then there are no lines even though a mesh exists.
  EXPECT_TRUE(w.nav().DebugLines().empty());
  w.nav().debugDraw = true;
  const auto lines = w.nav().DebugLines();
  ASSERT_FALSE(lines.empty());
  for (const auto& [a, b] : lines) {
    // A line of no length would not be an edge.
    EXPECT_NE(a, b);
    // The walls' inner faces are at 4.9 and the mesh should end near 4.5, so 4.7 allows for voxel
    // rounding yet catches a mesh that reaches the wall.
    for (const Vec3& p : {a, b}) EXPECT_LE(std::abs(p.x), 4.7f) << "inside the walls, a radius off";
  }
}

}  // namespace
}  // namespace engine::testing
