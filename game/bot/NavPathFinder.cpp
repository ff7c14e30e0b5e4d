#include "game/bot/NavPathFinder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game::bot {

namespace {
constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 128;
}  // namespace

Route NavPathFinder::Find(const engine::Vec3& from, const engine::Vec3& to) const {
  Route route;
  dtNavMeshQuery* query = nav_.query();
  if (!query) return route;
  const dtQueryFilter& filter = nav_.walkFilter();
  const float nearExtents[3] = {1.0f, 2.0f, 1.0f};
  const float farExtents[3] = {4.0f, 4.0f, 4.0f};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  query->findNearestPoly(&from.x, nearExtents, &filter, &startRef, start);
  if (!startRef) query->findNearestPoly(&from.x, farExtents, &filter, &startRef, start);
  query->findNearestPoly(&to.x, nearExtents, &filter, &endRef, end);
  if (!endRef) query->findNearestPoly(&to.x, farExtents, &filter, &endRef, end);
  if (!startRef || !endRef) return route;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  query->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPolys);
  if (count == 0) return route;
  float target[3] = {end[0], end[1], end[2]};
  route.complete = polys[count - 1] == endRef;
  if (!route.complete) query->closestPointOnPoly(polys[count - 1], end, target, nullptr);
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef cornerPolys[kMaxCorners];
  int cornerCount = 0;
  query->findStraightPath(start, target, polys, count, corners, flags, cornerPolys, &cornerCount, kMaxCorners);
  // The first corner is the start itself: the walk goes to the ones after it.
  for (int i = 1; i < cornerCount; ++i)
    route.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  // Far from the navmesh at either end (a point in a sealed room) the route does not reach it.
  const engine::Vec3 reached(target[0], target[1], target[2]);
  const engine::Vec3 d = reached - to;
  if (d.x * d.x + d.z * d.z > 1.2f * 1.2f) route.complete = false;
  return route;
}

}  // namespace game::bot

namespace game::bot {

bool NavPathFinder::Open(const engine::Vec3& from, const engine::Vec3& to) const {
  engine::Vec3 d = to - from;
  float left = glm::length(d);
  if (left < 1e-3f) return true;
  d /= left;
  engine::Vec3 at = from;
  // Trigger volumes and bodies that move (the player, the stalker, loose things) hide nothing.
  for (int i = 0; i < 8; ++i) {
    auto hit = physics_.Raycast(at, d, left);
    if (!hit) return true;
    const bool solid = hit->collider && !hit->collider->isTrigger && !hit->rigidbody;
    if (solid) return false;
    at = hit->point + d * 0.05f;
    left -= hit->distance + 0.05f;
    if (left <= 0) return true;
  }
  return true;
}

}  // namespace game::bot
