// The crypt on foot: the stalker walks its whole patrol, up the ramp and back; every place
// the chain walk stands the player, and every place a hiding player steps out to or the
// stalker stands to search, is floor the navmesh joins to the cell.
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDoorway.h"
#include "engine/nav/Navigation.h"
#include "game/enemy/Enemy.h"
#include "game/player/HidePlace.h"
#include "tests/support/LevelTest.h"

namespace game {
namespace {

using engine::Vec3;

class CryptReach : public engine::testing::LevelTest {
 protected:
  void SetUp() override {
    Load("Crypt_Level", CRYPT_SOURCE_DIR "/levels/crypt_level.json");
    Steps(1);
  }
  engine::Navigation& nav() { return world->Get<engine::Navigation>(); }

  // Whether `to` lies on the navmesh within a hand's breadth of its floor and a path joins
  // it to `from` through the doorways as they stand.
  bool OnFootFrom(const Vec3& from, const Vec3& to) {
    const float near[3] = {0.5f, 0.3f, 0.5f};
    const dtNavMeshQuery& query = *nav().query();
    dtPolyRef start = 0, end = 0;
    float startPos[3], endPos[3];
    query.findNearestPoly(&from.x, near, &nav().walkFilter(), &start, startPos);
    query.findNearestPoly(&to.x, near, &nav().walkFilter(), &end, endPos);
    if (!start || !end) return false;
    dtPolyRef path[256];
    int count = 0;
    query.findPath(start, end, startPos, endPos, &nav().walkFilter(), path, &count, 256);
    return count > 0 && path[count - 1] == end;
  }
};

TEST_F(CryptReach, TheStalkerWalksEveryWaypointAcrossBothFloors) {
  auto& enemy = Get<Enemy>("enemy");
  auto& agent = Get<engine::NavAgent>("enemy");
  // Its own patrol picks waypoints at random; here it is sent to each in turn.
  enemy.SetEnabled(false);
  float highest = 0;
  for (size_t i = 1; i < enemy.wayPoints.size(); ++i) {
    const Vec3 target = enemy.wayPoints[i]->position();
    ASSERT_TRUE(agent.SetDestination(target));
    const bool arrived = StepUntil(
        [&] {
          highest = std::max(highest, agent.transform().position().y);
          return !agent.pathPending() && glm::distance(agent.transform().position(), target) < 0.6f;
        },
        60 * 60);
    EXPECT_TRUE(arrived) << "waypoint " << i << " (" << enemy.wayPoints[i]->gameObject().levelId() << ") at "
                         << agent.transform().position().x << ", " << agent.transform().position().y << ", "
                         << agent.transform().position().z;
  }
  EXPECT_GT(highest, 1.5f) << "the patrol climbs to the chapel";
}

TEST_F(CryptReach, EveryStandingPlaceOfTheChainIsFloorJoinedToTheCell) {
  for (auto* doorway : world->activeScene().FindObjectsOfType<engine::NavDoorway>(true)) doorway->SetClosed(false);
  const Vec3 start = Obj("player").transform().position() - Vec3(0, 1, 0);
  std::ifstream walk(CRYPT_SOURCE_DIR "/tests/content/crypt_chain.jsonl");
  std::string line;
  int places = 0;
  while (std::getline(walk, line)) {
    const auto step = nlohmann::json::parse(line);
    const std::string command = step.value("console", "");
    if (command.rfind("teleport ", 0) != 0) continue;
    Vec3 at;
    std::istringstream(command.substr(9)) >> at.x >> at.y >> at.z;
    at.y -= 1;  // the player's centre stands a metre above its floor
    EXPECT_TRUE(OnFootFrom(start, at)) << command;
    ++places;
  }
  EXPECT_GT(places, 20);
}

TEST_F(CryptReach, EveryHidingPlaceCanBeLeftAndSearched) {
  for (auto* doorway : world->activeScene().FindObjectsOfType<engine::NavDoorway>(true)) doorway->SetClosed(false);
  const Vec3 start = Obj("player").transform().position() - Vec3(0, 1, 0);
  const auto places = world->activeScene().FindObjectsOfType<HidePlace>(true);
  EXPECT_EQ(places.size(), 3u);
  for (const HidePlace* place : places) {
    const std::string id = place->gameObject().levelId();
    // The player steps out standing, a metre above the floor, as the teleports do.
    EXPECT_TRUE(OnFootFrom(start, place->outPlace->position() - Vec3(0, 1, 0))) << id;
    EXPECT_TRUE(OnFootFrom(start, place->enemyPosition->position())) << id;
  }
}

}  // namespace
}  // namespace game
