// The tiled navmesh: the same mesh and paths whatever the number of threads that build it,
// and paths across tiles as on one.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "tests/nav/NavFixture.h"

namespace engine::testing {
namespace {

// The room with a pillar and a crate, in 2.5 m tiles.
void AddTiledRoom(NavWorld& w, float tileSize) {
  AddRoom(w.scene());
  AddPillar(w.scene());
  AddBox(w.scene(), "crate", {2.5f, 0.5f, -2}, {1.5f, 1, 0.8f});
  w.scene().SetSettings({{"navigation", {{"tileSize", tileSize}}}});
}

struct Walk {
  std::vector<std::pair<Vec3, Vec3>> edges;
  std::vector<Vec3> positions;
  float pathLength = 0;
};

Walk BuildAndWalk(float tileSize, int threads) {
  NavWorld w;
  AddTiledRoom(w, tileSize);
  NavAgent& agent = AddAgent(w.scene(), {-4, 0, -4});
  w.nav().buildThreads = threads;
  w.nav().debugDraw = true;
  w.Build();
  Walk walk;
  walk.edges = w.nav().DebugLines();
  agent.SetDestination({4, 0, 0.2f});
  w.Steps(1);
  walk.pathLength = agent.remainingDistance();
  for (int i = 0; i < 240; ++i) {
    w->Step(1.0f / 60.0f);
    walk.positions.push_back(agent.transform().position());
  }
  return walk;
}

TEST(NavTile, TheMeshAndPathsAreTheSameWhateverTheThreadCount) {
  const Walk one = BuildAndWalk(2.5f, 1);
  const Walk four = BuildAndWalk(2.5f, 4);
  ASSERT_FALSE(one.edges.empty());
  EXPECT_EQ(one.edges, four.edges);
  EXPECT_EQ(one.positions, four.positions);
}

TEST(NavTile, APathAcrossTilesIsThePathOnOneTile) {
  NavWorld tiled;
  AddTiledRoom(tiled, 2.5f);
  tiled.Build();
  EXPECT_GT(tiled.nav().tileCount(), 9);

  const Walk one = BuildAndWalk(32, 1);
  const Walk many = BuildAndWalk(2.5f, 4);
  ASSERT_GT(one.pathLength, 8);
  EXPECT_NEAR(many.pathLength, one.pathLength, 0.05f);
  EXPECT_LT(glm::distance(many.positions.back(), one.positions.back()), 0.05f);
}

}  // namespace
}  // namespace engine::testing
