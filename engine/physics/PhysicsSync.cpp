// Keeping Bullet in step with the scene: which body each collider belongs to, shapes rebuilt
// when sizes or scales change, objects re-added when their layer or role changes, and poses
// copied from Transforms that moved.
#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Bullet's default margin, kept inside thin boxes.
constexpr float kBoxMargin = 0.04f;
// Compound children closer than this to where they should be are left alone.
constexpr float kPoseTolerance = 1e-5f;

btTransform ColliderPose(const Collider& c) { return ToBullet(c.WorldCenter(), c.WorldRotation()); }

btTransform BodyPose(const BodyProxy& b) {
  const Transform& t = b.body->transform();
  return ToBullet(t.position() + t.rotation() * b.centerOffset, t.rotation());
}

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < kPoseTolerance * kPoseTolerance &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < kPoseTolerance;
}

// A mesh collider's triangles, or nothing (and a message) when its lists do not make any.
std::unique_ptr<btTriangleMesh> BuildMesh(const ColliderShape& shape, const Collider& c) {
  const auto& vertices = *shape.vertices;
  const auto& indices = *shape.indices;
  const auto fault = [&](const std::string& why) {
    c.world().log().Error("MeshCollider on \"", c.gameObject().name(), "\": ", why, "; it takes no part in physics");
    return nullptr;
  };
  if (indices.empty()) return fault("it has no triangles");
  if (indices.size() % 3 != 0) return fault("its indices do not come three to a triangle");
  const int count = static_cast<int>(vertices.size());
  if (std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= count; }))
    return fault("an index names no vertex");
  auto mesh = std::make_unique<btTriangleMesh>();
  const auto at = [&](size_t i) { return ToBullet(vertices[static_cast<size_t>(indices[i])] * shape.scale); };
  for (size_t i = 0; i < indices.size(); i += 3) mesh->addTriangle(at(i), at(i + 1), at(i + 2));
  return mesh;
}

}  // namespace

void Physics::Sync() {
  if (syncAll_) {
    syncAll_ = false;
    for (TransformWatch* watch : moved_) watch->queued = false;
    moved_.clear();
    for (auto& p : colliders_) SyncCollider(*p);
    for (auto& b : bodies_) SyncBody(*b);
    return;
  }
  for (TransformWatch* watch : moved_) {
    watch->queued = false;
    for (ColliderProxy* p : watch->colliders) {
      SyncCollider(*p);
      if (p->body) p->body->touched = true;
    }
    if (watch->body) watch->body->touched = true;
  }
  moved_.clear();
  // Bodies are few; a member that left or joined marks its body dirty.
  for (auto& b : bodies_)
    if (b->touched || b->dirty) {
      b->touched = false;
      SyncBody(*b);
    }
}

void Physics::SyncFrame() {
  Sync();
  for (auto& b : bodies_) SyncBody(*b);
}

void Physics::SyncCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  const uint64_t stamp = c.transform().changeStamp();
  // Reparenting moves the Transform, so a body is looked for again only after a move or
  // after bodies came or went.
  const bool stale = std::exchange(p.stale, false);
  BodyProxy* body = p.body;
  if (p.structure != structure_ || p.stamp != stamp || stale) {
    RigidBody* rb = c.attachedRigidBody();
    body = rb ? rb->proxy_ : nullptr;
    p.structure = structure_;
  }
  if (p.character) body = nullptr;
  const ColliderShape shape = c.Shape();
  const bool trigger = c.isTrigger && !p.character;
  const bool member = body && !trigger && shape.kind != ColliderShape::Kind::Mesh;
  const int layer = c.gameObject().layer();
  const bool reshape = !(shape == p.shape);
  const bool lost = p.bulletShape && !p.member && !p.inWorld;

  if (reshape || lost || body != p.body || member != p.member || trigger != p.trigger || layer != p.layer) {
    Detach(p);
    p.body = body;
    p.trigger = trigger;
    p.layer = layer;
    if (reshape) BuildShape(p, shape);
    p.stamp = stamp;
    if (!p.bulletShape) return;
    if (member) {
      p.member = true;
      body->members.push_back(&p);
      body->dirty = true;
    } else {
      AddToWorld(p);
    }
    return;
  }
  // Members are placed by their body, which compares their stamps itself.
  if ((p.stamp == stamp && !stale) || p.member) return;
  p.stamp = stamp;
  if (p.inWorld) {
    p.object->setWorldTransform(ColliderPose(c));
    bullet_->world.updateSingleAabb(p.object.get());
  }
}

void Physics::BuildShape(ColliderProxy& p, const ColliderShape& shape) {
  p.shape = shape;
  p.bulletShape.reset();
  p.mesh.reset();
  switch (shape.kind) {
    case ColliderShape::Kind::None:
      break;
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      const Vec3& h = shape.halfExtents;
      box->setMargin(std::min({kBoxMargin, h.x, h.y, h.z}));
      p.bulletShape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      p.bulletShape = std::make_unique<btSphereShape>(shape.radius);
      break;
    case ColliderShape::Kind::Capsule: {
      const float cylinder = std::max(0.0f, shape.height - 2 * shape.radius);
      if (shape.axis == 0)
        p.bulletShape = std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      else if (shape.axis == 2)
        p.bulletShape = std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      else
        p.bulletShape = std::make_unique<btCapsuleShape>(shape.radius, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh:
      p.mesh = BuildMesh(shape, *p.collider);
      if (p.mesh) p.bulletShape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
      break;
  }
}

void Physics::Detach(ColliderProxy& p) {
  if (p.member) {
    BodyProxy& b = *p.body;
    RemoveFromWorld(b);
    std::erase(b.members, &p);
    // The compound still points at the member's shape; nothing may use it before the rebuild.
    b.rigid->setCollisionShape(b.empty.get());
    b.compound.reset();
    b.dirty = true;
    p.member = false;
  } else if (p.inWorld) {
    bullet_->world.removeCollisionObject(p.object.get());
    p.inWorld = false;
  }
}

void Physics::AddToWorld(ColliderProxy& p) {
  Collider& c = *p.collider;
  if (!p.object) p.object = std::make_unique<btCollisionObject>();
  ObjectTag& tag = p.tag;
  tag.role = p.character ? ObjectTag::Role::Character : p.body ? ObjectTag::Role::Follower : ObjectTag::Role::Static;
  tag.trigger = p.trigger;
  tag.dynamic = false;
  tag.layer = p.layer;
  tag.queryLayers = 1u << p.layer;
  tag.collider = &p;
  tag.body = p.body;
  tag.object = &c.gameObject();
  btCollisionObject& object = *p.object;
  object.setUserPointer(&tag);
  object.setCollisionShape(p.bulletShape.get());
  int flags = tag.moves() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Moving objects stay awake, so that every pair the filter lets through is looked at each
  // step. Static ones sleep, so that Bullet leaves their bounds alone; SyncCollider updates
  // them when they move.
  object.forceActivationState(tag.moves() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  object.setWorldTransform(ColliderPose(c));
  bullet_->world.addCollisionObject(&object, -1, -1);
  // Adding leaves out the contact threshold that every later bounds update adds; a sleeping
  // static gets no later update until it moves, so it gets the same bounds now.
  bullet_->world.updateSingleAabb(&object);
  p.inWorld = true;
}

void Physics::SyncBody(BodyProxy& b) {
  RigidBody& body = *b.body;
  const bool dynamic = !body.isKinematic && !body.carried();
  const int layer = body.gameObject().layer();
  if (b.dirty) {
    RebuildBody(b);
    return;
  }
  if (dynamic != b.dynamic || layer != b.layer || body.useGravity != b.useGravity || body.mass != b.mass) {
    RemoveFromWorld(b);
    const bool switched = dynamic != b.dynamic;
    b.dynamic = dynamic;
    b.layer = b.tag.layer = layer;
    ApplyMode(b, switched);
    PlaceBody(b);
    AddToWorld(b);
    return;
  }
  UpdateMemberPoses(b);
  if (body.transform().changeStamp() != b.stamp) PlaceBody(b);
}

void Physics::RebuildBody(BodyProxy& b) {
  RemoveFromWorld(b);
  RigidBody& body = *b.body;
  const Transform& t = body.transform();
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
  Vec3 sum(0);
  for (ColliderProxy* m : b.members) sum += m->collider->WorldCenter();
  b.centerOffset = b.members.empty()
                       ? Vec3(0)
                       : glm::inverse(t.rotation()) * (sum / static_cast<float>(b.members.size()) - t.position());
  const btTransform toBody = BodyPose(b).inverse();
  uint32_t layers = 0;
  for (ColliderProxy* m : b.members) {
    b.compound->addChildShape(toBody * ColliderPose(*m->collider), m->bulletShape.get());
    m->stamp = m->collider->transform().changeStamp();
    layers |= 1u << m->layer;
  }
  b.rigid->setCollisionShape(b.members.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get());
  const bool dynamic = !body.isKinematic && !body.carried();
  const bool switched = dynamic != b.dynamic;
  b.dynamic = dynamic;
  b.layer = body.gameObject().layer();
  b.tag.role = ObjectTag::Role::Body;
  b.tag.layer = b.layer;
  b.tag.queryLayers = layers;
  b.tag.body = &b;
  b.tag.object = &body.gameObject();
  b.dirty = false;
  ApplyMode(b, switched);
  PlaceBody(b);
  AddToWorld(b);
}

void Physics::ApplyMode(BodyProxy& b, bool switched) {
  RigidBody& body = *b.body;
  btRigidBody& rigid = *b.rigid;
  b.mass = body.mass;
  b.useGravity = body.useGravity;
  b.tag.dynamic = b.dynamic;
  const int flags =
      rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.dynamic) {
    const float mass = body.mass > 0 ? body.mass : 1e-3f;
    btVector3 inertia(0, 0, 0);
    if (!b.members.empty()) b.compound->calculateLocalInertia(mass, inertia);
    rigid.setCollisionFlags(flags);
    rigid.setMassProps(mass, inertia);
    rigid.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(body.useGravity ? bullet_->world.getGravity() : btVector3(0, 0, 0));
    // Small, quick things (a key dropped) would pass through thin floors in one step.
    if (!b.members.empty()) {
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 size = hi - lo;
      const float smallest = std::min({size.x(), size.y(), size.z()});
      rigid.setCcdMotionThreshold(0.5f * smallest);
      rigid.setCcdSweptSphereRadius(0.4f * smallest);
    }
  } else {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setCcdMotionThreshold(0);
  }
  rigid.updateInertiaTensor();
  if (switched) {
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
  }
}

void Physics::PlaceBody(BodyProxy& b) {
  const btTransform pose = BodyPose(b);
  btRigidBody& rigid = *b.rigid;
  rigid.setWorldTransform(pose);
  // A dynamic body moved by hand jumps; a kinematic one gets its velocity from the motion
  // since the last step, except when it has just been (re)added.
  if (b.dynamic || !b.inWorld) rigid.setInterpolationWorldTransform(pose);
  if (b.inWorld) bullet_->world.updateSingleAabb(&rigid);
  b.stamp = b.body->transform().changeStamp();
}

void Physics::UpdateMemberPoses(BodyProxy& b) {
  const bool moved = std::any_of(b.members.begin(), b.members.end(), [](const ColliderProxy* m) {
    return m->stamp != m->collider->transform().changeStamp();
  });
  if (!moved) return;
  const btTransform toBody = BodyPose(b).inverse();
  bool changed = false;
  for (size_t i = 0; i < b.members.size(); ++i) {
    ColliderProxy& m = *b.members[i];
    m.stamp = m.collider->transform().changeStamp();
    const btTransform local = toBody * ColliderPose(*m.collider);
    if (SamePose(local, b.compound->getChildTransform(static_cast<int>(i)))) continue;
    b.compound->updateChildTransform(static_cast<int>(i), local, false);
    changed = true;
  }
  if (!changed) return;
  b.compound->recalculateLocalAabb();
  if (b.inWorld) bullet_->world.updateSingleAabb(b.rigid.get());
}

void Physics::AddToWorld(BodyProxy& b) {
  btRigidBody& rigid = *b.rigid;
  bullet_->world.addRigidBody(&rigid, -1, -1);
  // Bullet puts kinematic bodies to sleep on adding; awake they report their velocity.
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  if (b.dynamic && !b.useGravity) rigid.setGravity(btVector3(0, 0, 0));
  b.inWorld = true;
}

void Physics::RemoveFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  bullet_->world.removeRigidBody(b.rigid.get());
  b.inWorld = false;
}

}  // namespace engine
