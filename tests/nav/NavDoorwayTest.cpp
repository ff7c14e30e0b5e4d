// Doorways that close, on one tile or across several: agents stop short of a closed one and
// walk through once it opens.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/nav/NavMeshBuilder.h"
#include "tests/nav/NavFixture.h"
#include "tests/platform/LogCapture.h"

namespace engine::testing {
namespace {

// The tiles that hold closed polygons; every closed polygon lies in the doorway's opening.
std::set<const dtMeshTile*> ClosedTiles(Navigation& nav) {
  // A set, so a tile with several closed polygons counts once.
  std::set<const dtMeshTile*> tiles;
  const dtNavMesh& mesh = *nav.query()->getAttachedNavMesh();
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // getMaxTiles counts slots, not loaded tiles; an empty slot has a null header.
    if (!tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (!(poly.flags & kNavFlagClosed)) continue;
      tiles.insert(tile);
      for (int v = 0; v < poly.vertCount; ++v) {
        // Detour keeps vertices as a flat x, y, z array, hence the factor 3. The limits below are
        // half the doorway's 1.6 m width and 0.6 m depth, plus 0.1 m of tolerance.
        const float* at = &tile->verts[poly.verts[v] * 3];
        EXPECT_LE(std::abs(at[0]), 0.8f + 0.1f) << "a closed polygon outside the doorway";
        EXPECT_LE(std::abs(at[2]), 0.3f + 0.1f) << "a closed polygon outside the doorway";
      }
    }
  }
  return tiles;
}

TEST(NavDoorway, AClosedDoorwayKeepsAgentsOutUntilItOpens) {
  struct Case {
    float tileSize;
    // From -5.1 m, 4 m tiles have borders at -1.1 and 2.9, so the opening fits inside one tile; a
    // 32 m tile covers both rooms.
    size_t closedTiles;
  };
  // The rooms' grid starts at -5.1 m: 5.1 m tiles meet at the doorway's middle, so that its
  // floor lies in four tiles.
  const Case cases[] = {{32, 1}, {4, 1}, {5.1f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tileSize);
    NavWorld w;
    NavDoorway& doorway = AddTwoRoomsWithDoorway(w.scene());
    NavAgent& agent = AddAgent(w.scene(), {0, 0, -4});
    w.scene().SetSettings({{"navigation", {{"tileSize", c.tileSize}}}});
    w.Build();
    const Vec3 beyond(0, 0, 4);
    agent.SetDestination(beyond);
    // Gets the agent under way on a path through the open doorway, which closing must then
    // invalidate.
    w.Steps(20);
    doorway.SetClosed(true);
    // No step runs in between: the polygons must be flagged as soon as SetClosed returns.
    EXPECT_EQ(ClosedTiles(w.nav()).size(), c.closedTiles);
    EXPECT_TRUE(agent.pathPending()) << "the agent plans again";
    for (int i = 0; i < 300; ++i) {
      w->Step(1.0f / 60.0f);
      ASSERT_LT(agent.transform().position().z, -0.2f) << "through the closed doorway at frame " << i;
    }
    EXPECT_EQ(agent.velocity(), Vec3(0)) << "it waits before the doorway";
    EXPECT_LT(glm::length(Flat(agent.transform().position())), 1.0f) << "it waits at the doorway";
    EXPECT_TRUE(w.nav().SamplePosition({0, 0, 0}, 0.2f)) << "the doorway's floor is still there";

    doorway.SetClosed(false);
    EXPECT_TRUE(ClosedTiles(w.nav()).empty());
    // The destination is not set again; the agent has to resume the old one by itself.
    w.WalkUntilStopped(agent);
    EXPECT_LT(glm::distance(Flat(agent.transform().position()), beyond), 0.05f);
  }
}

// Closed before Build, and crossed from the other side than above. The position check holds even
// if WalkUntilStopped runs out of frames.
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
  // Must exist before Build to catch its warning.
  LogCapture log;
  w.Build();
  // Fatal, because the next line reads warnings[0].
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("\"doorway\""), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
