#pragma once
// What the physics world keeps for each registered collider and rigid body: the Bullet
// objects, and what they were built from so that changes are noticed.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
struct BodyProxy;
struct ColliderProxy;

// The registered colliders and body of one Transform. Told by it when it or an ancestor
// moves, it puts itself once on the physics world's list of what to sync.
struct TransformWatch final : Transform::Listener {
  Transform* transform = nullptr;
  std::vector<TransformWatch*>* moved = nullptr;
  std::vector<ColliderProxy*> colliders;
  BodyProxy* body = nullptr;
  bool queued = false;

  void Queue() {
    if (queued) return;
    queued = true;
    moved->push_back(this);
  }
  void TransformChanged(Transform&) override { Queue(); }
};

// Hung on every Bullet collision object (its user pointer): what it stands for.
struct ObjectTag {
  enum class Role {
    Static,     // a collider of no rigid body: moved only when its Transform moves
    Follower,   // a standalone collider of a rigid body (a trigger, a mesh): follows the body
    Body,       // a rigid body's compound of solid colliders
    Character,  // a character capsule
  };
  Role role = Role::Static;
  bool trigger = false;
  bool dynamic = false;        // a body that physics moves
  int layer = 0;               // the row of the layer collision table
  uint32_t queryLayers = 0;    // layers of the colliders it holds, for queries
  ColliderProxy* collider = nullptr;  // standalone colliders
  BodyProxy* body = nullptr;          // the body it is, or follows
  GameObject* object = nullptr;       // whose hierarchy it is part of

  bool moves() const { return role != Role::Static; }
};

inline const ObjectTag* TagOf(const btCollisionObject* object) {
  return static_cast<const ObjectTag*>(object->getUserPointer());
}
inline const ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
  return TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct ColliderProxy {
  Collider* collider;
  // Built from `shape`; `mesh` holds a mesh collider's triangles and outlives `bulletShape`.
  ColliderShape shape;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> bulletShape;
  // Standalone colliders only; members of a body's compound have none.
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  BodyProxy* body = nullptr;    // the registered body it belongs to, if any
  bool member = false;          // a child of that body's compound
  bool inWorld = false;
  bool trigger = false;
  bool character = false;       // a CharacterCapsule: always standalone, never a trigger
  int layer = 0;
  uint64_t stamp = 0;           // Transform::changeStamp when last placed
  uint64_t structure = 0;       // Physics::structure_ when `body` was last worked out
  bool stale = false;           // its own fields changed: read and place it again
  TransformWatch* watch = nullptr;
};

struct BodyProxy {
  RigidBody* body;
  std::unique_ptr<btEmptyShape> empty;     // the shape while no solid collider is on the body
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderProxy*> members;     // compound child i is members[i]
  // The compound's origin in the object's frame: the mean of the members' centres.
  Vec3 centerOffset{0};
  ObjectTag tag;
  bool dirty = true;      // members changed: rebuild the compound
  bool inWorld = false;
  bool dynamic = false;
  bool useGravity = true;
  float mass = 1;
  int layer = 0;
  uint64_t stamp = 0;
  TransformWatch* watch = nullptr;
  bool touched = false;   // it or a member moved since the last sync
};

// The compound child or standalone collider a Bullet object and child index stand for.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace engine
