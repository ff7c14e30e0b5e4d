// Rays and sphere casts: Bullet's nearest hit among the colliders a query may see.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Bullet works in floats; "infinitely far" becomes this far.
constexpr float kMaxQueryDistance = 1e5f;
// Hits this close to a query's start are taken as the query starting inside the collider.
constexpr float kStartInside = 1e-3f;

bool Visible(const ObjectTag* tag, uint32_t mask, bool triggers) {
  return tag && (tag->queryLayers & mask) && (triggers || !tag->trigger);
}

bool InMask(const Collider& c, uint32_t mask) { return (mask >> c.gameObject().layer()) & 1u; }

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Whether the line from `from` towards `to`, up to `fraction` of the way, passes through the
// proxy's bounds grown by `radius`. Bullet hands a query every collider whose bounds the whole
// line crosses, in no order, and tests each one's shape; one beyond the nearest hit so far
// cannot be nearer, and a long ray across a crowded room would otherwise test them all.
bool Reaches(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& to, btScalar fraction,
             btScalar radius) {
  const btVector3 grow(radius, radius, radius);
  btVector3 normal;
  return btRayAabb(from, to, proxy->m_aabbMin - grow, proxy->m_aabbMax + grow, fraction, normal);
}

struct RayQuery : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  bool triggers;
  float skip;  // hit fractions up to this count as starting inside
  btVector3 from, to;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  RayQuery(uint32_t m, bool t, float s, const btVector3& f, const btVector3& e)
      : mask(m), triggers(t), skip(s), from(f), to(e) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Visible(TagOf(proxy), mask, triggers) && Reaches(proxy, from, to, m_closestHitFraction, 0);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= skip) return m_closestHitFraction;
    Collider* c = ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c || !InMask(*c, mask)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    collider = c;
    return r.m_hitFraction;
  }
};

struct SphereQuery : btCollisionWorld::ConvexResultCallback {
  uint32_t mask;
  bool triggers;
  float skip;
  btVector3 from, to;
  btScalar radius;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  SphereQuery(uint32_t m, bool t, float s, const btVector3& f, const btVector3& e, btScalar r)
      : mask(m), triggers(t), skip(s), from(f), to(e), radius(r) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Visible(TagOf(proxy), mask, triggers) && Reaches(proxy, from, to, m_closestHitFraction, radius);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= skip) return m_closestHitFraction;
    Collider* c = ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c || !InMask(*c, mask)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    collider = c;
    return r.m_hitFraction;
  }
};

RaycastHit MakeHit(Collider& collider, const Vec3& point, const Vec3& normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
  hit.distance = distance;
  hit.collider = &collider;
  hit.rigidbody = collider.attachedRigidBody();
  hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &collider.gameObject();
  return hit;
}

// The direction normalised and the distance made finite; nothing when either is unusable.
std::optional<std::pair<Vec3, float>> QueryLine(const Vec3& direction, float maxDistance) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !std::isfinite(length) || !(maxDistance > 0)) return std::nullopt;
  return std::make_pair(direction / length, std::min(maxDistance, kMaxQueryDistance));
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask) {
  const auto line = QueryLine(direction, maxDistance);
  if (!line) return std::nullopt;
  const auto [dir, distance] = *line;
  Sync();
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * distance);
  RayQuery query(mask.bits, queriesHitTriggers, kStartInside / distance, from, to);
  bullet_->world.rayTest(from, to, query);
  if (!query.collider) return std::nullopt;
  const float at = query.m_closestHitFraction * distance;
  return MakeHit(*query.collider, origin + dir * at, ToVec3(query.normal), at);
}

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, LayerMask mask) {
  if (!(radius > 0)) return Raycast(origin, direction, maxDistance, mask);
  const auto line = QueryLine(direction, maxDistance);
  if (!line) return std::nullopt;
  const auto [dir, distance] = *line;
  Sync();
  btSphereShape sphere(radius);
  const btQuaternion none = btQuaternion::getIdentity();
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * distance);
  SphereQuery query(mask.bits, queriesHitTriggers, kStartInside / distance, from, to, radius);
  bullet_->world.convexSweepTest(&sphere, btTransform(none, from), btTransform(none, to), query);
  if (!query.collider) return std::nullopt;
  return MakeHit(*query.collider, ToVec3(query.point), ToVec3(query.normal), query.m_closestHitFraction * distance);
}

}  // namespace engine
