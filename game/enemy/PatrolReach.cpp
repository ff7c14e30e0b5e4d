// Lint: a waypoint the stalker cannot walk to from where it starts, with every padlocked
// doorway shut, stalls its patrol for good: it walks towards the waypoint, never arrives
// within its stopping distance, and so never chooses another.
#include <DetourNavMeshQuery.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/LevelRules.h"
#include "game/enemy/Enemy.h"
#include "game/world/Door.h"

namespace game {

namespace {

// As the agent looks for the polygons under its start and its destination.
constexpr float kNearExtents[3] = {2, 4, 2};
constexpr int kMaxPathPolys = 256;

bool Reachable(const engine::Navigation& nav, const engine::Vec3& from, const engine::Vec3& to) {
  const dtNavMeshQuery& query = *nav.query();
  dtPolyRef start = 0, end = 0;
  float startPos[3], endPos[3];
  query.findNearestPoly(&from.x, kNearExtents, &nav.anyFilter(), &start, startPos);
  query.findNearestPoly(&to.x, kNearExtents, &nav.walkFilter(), &end, endPos);
  if (!start || !end) return false;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  query.findPath(start, end, startPos, endPos, &nav.walkFilter(), path, &count, kMaxPathPolys);
  return count > 0 && path[count - 1] == end;
}

void CheckPatrolReach(engine::Scene& scene, engine::LevelRuleReport& report) {
  const auto enemies = scene.FindObjectsOfType<Enemy>(true);
  if (enemies.empty()) return;
  // As Door::Start leaves them once the level runs: padlocks shut the passage.
  for (Door* door : scene.FindObjectsOfType<Door>(true))
    if (door->passage) door->passage->SetClosed(door->locksCount != 0);
  auto& nav = scene.world().Get<engine::Navigation>();
  if (!nav.hasMesh()) nav.Build(scene);
  if (!nav.hasMesh()) return;
  for (const Enemy* enemy : enemies) {
    const engine::Vec3 start = enemy->transform().position();
    // Entry 0 is never chosen.
    for (size_t i = 1; i < enemy->wayPoints.size(); ++i) {
      const engine::Transform* point = enemy->wayPoints[i].get();
      if (!point || Reachable(nav, start, point->position())) continue;
      report.Warn(*enemy, "wayPoints",
                  "waypoint " + std::to_string(i) + " (\"" + point->gameObject().levelId() +
                      "\") cannot be reached from the stalker's start with the padlocked doors shut; the patrol "
                      "would stall on the way there");
    }
  }
}

}  // namespace

CRYPT_REGISTER_LEVEL_RULE(CheckPatrolReach);

}  // namespace game
