#include "engine/nav/NavAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(NavAgent) {
  t.Field("speed", &NavAgent::speed).Range(0, 100);
  t.Field("acceleration", &NavAgent::acceleration).Range(0, 1000);
  t.Field("angularSpeed", &NavAgent::angularSpeed).Range(0, 100000);
  t.Field("stoppingDistance", &NavAgent::stoppingDistance).Range(0, 1000);
  t.Field("radius", &NavAgent::radius).Range(0.01, 10);
  t.Field("height", &NavAgent::height).Range(0.01, 20);
  t.Field("autoBraking", &NavAgent::autoBraking);
  t.Field("isStopped", &NavAgent::isStopped);
  t.Operation("SetDestination", ArgKind::Object, [](NavAgent& a, const Value& v) {
    if (GameObject* target = ValueAs<Ref<GameObject>>(v).get()) a.SetDestination(target->transform().position());
  });
  t.Operation("Warp", ArgKind::Object, [](NavAgent& a, const Value& v) {
    if (GameObject* target = ValueAs<Ref<GameObject>>(v).get()) a.Warp(target->transform().position());
  });
  t.Method("ResetPath", &NavAgent::ResetPath);
}

namespace {

// How far inside its stopping distance an agent comes to rest: a tenth of it, 10 cm at most.
constexpr float kStopMargin = 0.1f;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 32;
// A destination's polygon is searched for close around it first, then this far: a point
// well off the mesh (a player on a bed, a spot behind a wall) still finds the nearest floor.
constexpr float kNearExtents[3] = {2, 4, 2};
constexpr float kFarExtents[3] = {20, 20, 20};
// Closer than this to the stopping point counts as there.
constexpr float kArrived = 1e-4f;
// The Transform moved by more than this since the agent placed it: someone else moved it.
constexpr float kMovedByOthers = 1e-3f;

Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavAgent::NavAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kMaxPathPolys); }

NavAgent::~NavAgent() = default;

void NavAgent::OnEnable() { world().Get<Navigation>().AddAgent(*this); }

void NavAgent::OnDisable() {
  ResetPath();
  if (Navigation* nav = world().Find<Navigation>()) nav->RemoveAgent(*this);
}

bool NavAgent::SetDestination(const Vec3& target) {
  if (!isActiveAndEnabled() || !world().Get<Navigation>().hasMesh()) return false;
  destination_ = target;
  pathPending_ = true;
  return true;
}

void NavAgent::ResetPath() {
  pathPending_ = false;
  hasPath_ = false;
  remaining_ = 0;
  Stand();
}

void NavAgent::Warp(const Vec3& position) {
  Navigation& nav = world().Get<Navigation>();
  ResetPath();
  meshVersion_ = nav.meshVersion();
  if (nav.hasMesh() && Place(nav, position)) return;
  placed_ = false;
  transform().SetPosition(position);
  placedAt_ = transform().position();
}

void NavAgent::Replan() {
  if (hasPath_) pathPending_ = true;
}

void NavAgent::Stand() {
  speed_ = 0;
  velocity_ = Vec3(0);
}

void NavAgent::Advance(Navigation& nav, float dt) {
  if (meshVersion_ != nav.meshVersion()) {
    meshVersion_ = nav.meshVersion();
    placed_ = false;
    warnedOffMesh_ = false;
    Replan();
    hasPath_ = false;
  }
  if (!nav.hasMesh()) {
    Stand();
    return;
  }
  const Vec3 here = transform().position();
  if (!placed_ || glm::distance(here, placedAt_) > kMovedByOthers) {
    const bool hadPath = hasPath_;
    if (!Place(nav, here)) {
      ResetPath();
      return;
    }
    if (hadPath) pathPending_ = true;
  }
  if (pathPending_) Plan(nav);
  if (dt > 0) Move(nav, dt);
}

bool NavAgent::Place(Navigation& nav, const Vec3& position) {
  const float reach = std::max(2 * radius, 0.5f);
  const float extents[3] = {reach, height, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  nav.query()->findNearestPoly(&position.x, extents, &nav.anyFilter(), &ref, nearest);
  if (!ref) {
    if (!warnedOffMesh_)
      world().log().Warning("NavAgent on \"", gameObject().name(), "\" is not on the navmesh (none within ", reach,
                            " m of (", position.x, ", ", position.y, ", ", position.z, ")); it stays where it is");
    warnedOffMesh_ = true;
    placed_ = false;
    return false;
  }
  corridor_->reset(ref, nearest);
  placed_ = true;
  transform().SetPosition(ToVec3(nearest));
  placedAt_ = transform().position();
  return true;
}

void NavAgent::Plan(Navigation& nav) {
  pathPending_ = false;
  hasPath_ = false;
  remaining_ = 0;
  if (!placed_) return;
  dtNavMeshQuery& query = *nav.query();
  const dtQueryFilter& filter = nav.walkFilter();
  dtPolyRef endRef = 0;
  float endPos[3];
  query.findNearestPoly(&destination_.x, kNearExtents, &filter, &endRef, endPos);
  if (!endRef) query.findNearestPoly(&destination_.x, kFarExtents, &filter, &endRef, endPos);
  if (!endRef) return;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  query.findPath(corridor_->getFirstPoly(), endRef, corridor_->getPos(), endPos, &filter, path, &count, kMaxPathPolys);
  if (count == 0) return;
  // A partial path ends at the reachable polygon nearest the destination.
  float target[3] = {endPos[0], endPos[1], endPos[2]};
  if (path[count - 1] != endRef) query.closestPointOnPoly(path[count - 1], endPos, target, nullptr);
  corridor_->setCorridor(target, path, count);
  hasPath_ = true;
  Vec3 corners[kMaxCorners];
  int cornerCount = 0;
  remaining_ = PathLength(nav, corners, cornerCount);
}

float NavAgent::PathLength(Navigation& nav, Vec3* corners, int& cornerCount) {
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  cornerCount = corridor_->findCorners(verts, flags, polys, kMaxCorners, nav.query(), &nav.walkFilter());
  float length = 0;
  Vec3 from = ToVec3(corridor_->getPos());
  for (int i = 0; i < cornerCount; ++i) {
    corners[i] = ToVec3(&verts[i * 3]);
    length += glm::distance(from, corners[i]);
    from = corners[i];
  }
  // Beyond the corners looked at, the rest counts as a straight line.
  if (cornerCount == kMaxCorners && !(flags[cornerCount - 1] & DT_STRAIGHTPATH_END))
    length += glm::distance(from, ToVec3(corridor_->getTarget()));
  return length;
}

void NavAgent::Move(Navigation& nav, float dt) {
  if (!hasPath_) {
    Stand();
    return;
  }
  Vec3 corners[kMaxCorners];
  int cornerCount = 0;
  const float remaining = PathLength(nav, corners, cornerCount);
  // Come to rest a little inside the stopping distance, so that game code testing the
  // straight distance to a point it aimed for, which may sit a few centimetres off the
  // mesh, sees the arrival.
  const float stopAt = stoppingDistance - std::min(kStopMargin, 0.1f * stoppingDistance);
  const float left = remaining - stopAt;
  if (left <= kArrived || cornerCount == 0) {
    Stand();
    remaining_ = std::min(remaining, stoppingDistance);
    return;
  }
  float wanted = isStopped ? 0 : speed;
  // The speed from which braking at `acceleration` stops exactly at the stopping point.
  if (autoBraking) wanted = std::min(wanted, std::sqrt(2 * acceleration * left));
  const float change = acceleration * dt;
  speed_ = speed_ < wanted ? std::min(speed_ + change, wanted) : std::max(speed_ - change, wanted);
  float step = speed_ * dt;
  const bool arriving = step >= left;
  if (arriving) step = left;

  // Corner by corner, so that the agent follows the path rather than cutting across.
  const Vec3 start = ToVec3(corridor_->getPos());
  float todo = step;
  for (int i = 0; i < cornerCount && todo > 0; ++i) {
    const Vec3 from = ToVec3(corridor_->getPos());
    const float d = glm::distance(from, corners[i]);
    const Vec3 to = d <= todo ? corners[i] : from + (corners[i] - from) * (todo / d);
    corridor_->movePosition(&to.x, nav.query(), &nav.walkFilter());
    todo -= std::min(d, todo);
  }
  const Vec3 end = ToVec3(corridor_->getPos());

  Turn(end - start, dt);
  transform().SetPosition(end);
  placedAt_ = transform().position();
  if (arriving) {
    Stand();
    remaining_ = std::min(remaining, stoppingDistance);
  } else {
    velocity_ = (end - start) / dt;
    remaining_ = std::max(0.0f, remaining - step);
  }
}

void NavAgent::Turn(const Vec3& motion, float dt) {
  if (motion.x * motion.x + motion.z * motion.z < 1e-12f) return;
  const float want = std::atan2(motion.x, motion.z) * kRad2Deg;
  const Vec3 forward = transform().forward();
  const bool upright = forward.x * forward.x + forward.z * forward.z > 1e-12f;
  const float have = upright ? std::atan2(forward.x, forward.z) * kRad2Deg : want;
  const float maxTurn = angularSpeed * dt;
  const float delta = std::clamp(Repeat(want - have + 180, 360) - 180, -maxTurn, maxTurn);
  transform().SetRotation(AngleAxis(have + delta, axis::Up));
}

}  // namespace engine
