// Bullet's side of the character mover: capsule sweeps and penetration tests against what
// blocks a character (static and kinematic solids on layers that collide with it, outside
// its own object tree).
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"

namespace engine {

namespace {

// Overlaps shallower than this are contact, not penetration.
constexpr float kPenetrationSlop = 1e-3f;

// Shared by the sweep, ray and overlap callbacks below. It holds references, to the physics
// world's live layer table and to the character's object, so it may last no longer than the query
// it is built for.
struct CharacterFilter {
  const std::array<uint32_t, 32>& layerMasks;
  const GameObject& self;

  bool Blocks(const btBroadphaseProxy* proxy) const {
    const ObjectTag* tag = TagOf(proxy);
    if (!tag || tag->trigger || tag->dynamic || !tag->object) return false;
    // The character's layer picks the row and the other object's layer the bit: for layers 3 and
    // 5, row 3 is shifted right by 5 and its lowest bit decides.
    if (!((layerMasks[static_cast<size_t>(self.layer())] >> tag->layer) & 1u)) return false;
    return !tag->object->transform().IsChildOf(self.transform());
  }
};

struct CharacterSweep : btCollisionWorld::ConvexResultCallback {
  CharacterFilter filter;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  bool hit = false;

  explicit CharacterSweep(CharacterFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Blocks(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Bullet skips hits beyond this fraction, so lowering it keeps the nearest without comparing
    // here: after a hit at 0.6, one at 0.3 replaces it and one at 0.8 is dropped.
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet gives this point in world space, so unlike the normal it is never
    // rotated.
    point = r.m_hitPointLocal;
    hit = true;
    return r.m_hitFraction;
  }
};

// The base class keeps the nearest hit with its world point and normal; only the choice of
// colliders is replaced.
struct CharacterRay : btCollisionWorld::ClosestRayResultCallback {
  CharacterFilter filter;

  CharacterRay(CharacterFilter f, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Blocks(proxy); }
};

// Keeps the single deepest contact point, not a sum: between two overlapping walls, the push leads
// out of the deeper one only.
struct CharacterOverlap : btCollisionWorld::ContactResultCallback {
  CharacterFilter filter;
  const btCollisionObject* probe;
  // Starting at the slop rather than zero drops shallow points: -0.0005 is ignored and leaves
  // `push` at zero, -0.002 is taken.
  float deepest = -kPenetrationSlop;
  btVector3 push{0, 0, 0};

  CharacterOverlap(CharacterFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Blocks(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float distance = cp.getDistance();
    if (distance >= deepest) return 0;
    deepest = distance;
    // The normal points from the second object towards the first.
    const btVector3 out = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    // The distance is negative in an overlap, so -0.03 becomes a push of 0.03 along `out`.
    push = out * -distance;
    return 0;
  }
};

}  // namespace

// `cylinder` leaves out the round caps: radius 0.3 and cylinder 1.2 stand 1.8 tall. `from` and
// `to` are capsule centres. Nothing is synced here, so colliders are met where the last sync put
// them.
std::optional<Physics::SweepHit> Physics::SweepCharacter(const CharacterCapsule& who, float radius, float cylinder,
                                                        const Vec3& from, const Vec3& to) {
  btCapsuleShape shape(radius, cylinder);
  const btQuaternion upright = btQuaternion::getIdentity();
  CharacterSweep sweep({layerMasks_, who.gameObject()});
  bullet_->world.convexSweepTest(&shape, btTransform(upright, ToBullet(from)), btTransform(upright, ToBullet(to)),
                                 sweep);
  if (!sweep.hit) return std::nullopt;
  const Vec3 normal = ToVec3(sweep.normal);
  // A hit without a usable normal blocks straight back along the motion.
  return SweepHit{sweep.m_closestHitFraction,
                  glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::normalize(from - to),
                  ToVec3(sweep.point)};
}

std::optional<Physics::SweepHit> Physics::RayCharacter(const CharacterCapsule& who, const Vec3& from, const Vec3& to) {
  CharacterRay ray({layerMasks_, who.gameObject()}, ToBullet(from), ToBullet(to));
  bullet_->world.rayTest(ToBullet(from), ToBullet(to), ray);
  if (!ray.hasHit()) return std::nullopt;
  return SweepHit{ray.m_closestHitFraction, glm::normalize(ToVec3(ray.m_hitNormalWorld)), ToVec3(ray.m_hitPointWorld)};
}

// The probe is never added to the world. It keeps a bare pointer to the shape, which must
// therefore outlive it, and needs its transform set before the test.
Vec3 Physics::CharacterPenetration(const CharacterCapsule& who, float radius, float cylinder, const Vec3& at) {
  btCapsuleShape shape(radius, cylinder);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
  CharacterOverlap overlap({layerMasks_, who.gameObject()}, &probe);
  bullet_->world.contactTest(&probe, overlap);
  return ToVec3(overlap.push);
}

}  // namespace engine
