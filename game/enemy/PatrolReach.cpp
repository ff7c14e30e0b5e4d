// Lint: a waypoint the stalker cannot walk to from where it starts, with every padlocked
// doorway shut, stalls its patrol for good: it walks towards the waypoint, never arrives
// within its stopping distance, and so never chooses another. So does one that stands off
// the walkable surface (beside a table, on a pillar).
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/Numbers.h"
#include "engine/reflect/LevelRules.h"
#include "game/enemy/Enemy.h"
#include "game/world/Door.h"

namespace game {

namespace {

// As the agent looks for the polygons under its start and its destination.
constexpr float kNearExtents[3] = {2, 4, 2};
constexpr int kMaxPathPolys = 256;
// The agent halts its stopping distance short of where it can stand nearest the waypoint,
// and must then be within that distance of the waypoint itself: only a waypoint almost on
// the walkable surface is sure to be reached from every side.
constexpr float kOffMesh = 0.1f;

// Where the stalker stands nearest `to` when it walks there from `from`; none when the
// walk does not get there.
std::optional<engine::Vec3> Arrival(const engine::Navigation& nav, const engine::Vec3& from, const engine::Vec3& to) {
  const dtNavMeshQuery& query = *nav.query();
  dtPolyRef start = 0, end = 0;
  float startPos[3];
  engine::Vec3 endPos;
  query.findNearestPoly(&from.x, kNearExtents, &nav.anyFilter(), &start, startPos);
  query.findNearestPoly(&to.x, kNearExtents, &nav.walkFilter(), &end, &endPos.x);
  if (!start || !end) return std::nullopt;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  query.findPath(start, end, startPos, &endPos.x, &nav.walkFilter(), path, &count, kMaxPathPolys);
  if (count == 0 || path[count - 1] != end) return std::nullopt;
  return endPos;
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
      if (!point) continue;
      const std::string which = "waypoint " + std::to_string(i) + " (\"" + point->gameObject().levelId() + "\")";
      const std::optional<engine::Vec3> arrival = Arrival(nav, start, point->position());
      if (!arrival) {
        report.Warn(*enemy, "wayPoints",
                    which + " cannot be reached from the stalker's start with the padlocked doors shut; the patrol "
                            "would stall on the way there");
      } else if (const float off = glm::distance(*arrival, point->position()); off > kOffMesh) {
        report.Warn(*enemy, "wayPoints",
                    which + " stands " + engine::NumberText(std::round(off * 100.0) / 100.0) +
                        " m from the nearest place the stalker can stand; it stops its stopping distance short of "
                        "that place, too far from the waypoint to count as there, and the patrol would stall");
      }
    }
  }
}

}  // namespace

CRYPT_REGISTER_LEVEL_RULE(CheckPatrolReach);

}  // namespace game
