#include "engine/physics/BulletWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsProxies.h"

namespace engine {

namespace {

// The character's own objects: the capsule's object and everything under it (a held item).
bool OwnedBy(const ObjectTag& tag, const ObjectTag& character) {
  return tag.object && character.object && tag.object->transform().IsChildOf(character.object->transform());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  const ObjectTag* a = TagOf(pa);
  const ObjectTag* b = TagOf(pb);
  if (!a || !b) return false;
  if (!((layerMasks_[static_cast<size_t>(a->layer)] >> b->layer) & 1u)) return false;
  if (a->body && a->body == b->body) return false;
  if (a->role == ObjectTag::Role::Character && OwnedBy(*b, *a)) return false;
  if (b->role == ObjectTag::Role::Character && OwnedBy(*a, *b)) return false;
  if (!a->moves() && !b->moves()) return false;
  return a->trigger || b->trigger || a->dynamic || b->dynamic;
}

ContactWorld::ContactWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                           btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // Bullet made its own island manager; ours walks only what can move.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

void ContactWorld::solveConstraints(btContactSolverInfo& info) {
  if (beforeSolve) beforeSolve();
  btDiscreteDynamicsWorld::solveConstraints(info);
}

void ContactWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  // A body's mode may change while it is in the world; a plain collider's never does.
  if (btRigidBody::upcast(object) || !object->isStaticObject()) walked_.push_back(object);
}

void ContactWorld::removeCollisionObject(btCollisionObject* object) {
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  Forget(object);
}

void ContactWorld::removeRigidBody(btRigidBody* body) {
  // Bullet removes a body without passing through removeCollisionObject.
  btDiscreteDynamicsWorld::removeRigidBody(body);
  Forget(body);
}

void ContactWorld::Forget(btCollisionObject* object) {
  std::erase(walked_, object);
  std::sort(walked_.begin(), walked_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
}

void ContactWorld::updateAabbs() {
  for (btCollisionObject* object : walked_)
    if (getForceUpdateAllAabbs() || object->isActive()) updateSingleAabb(object);
}

void ContactWorld::saveKinematicState(btScalar timeStep) {
  // Bullet's own walk, over the objects that can be kinematic bodies.
  for (btCollisionObject* object : walked_) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

BulletWorld::BulletWorld(const std::array<uint32_t, 32>& layerMasks) : filter(layerMasks) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Only awake objects have their bounds recomputed each step; sleeping statics are updated
  // by hand when they move.
  world.setForceUpdateAllAabbs(false);
}

}  // namespace engine
