#pragma once
// The Bullet objects of one physics world: configuration, broadphase, solver, the dynamics
// world, and the filter that decides which pairs of objects Bullet looks at.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/MovingIslands.h"

namespace engine {

// Pairs worth Bullet's time: layers that collide, not two parts of one body nor a
// character and its own objects, at least one side moving, and either a trigger or a
// dynamic body taking part (nothing else needs contacts).
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<uint32_t, 32>& layerMasks) : layerMasks_(layerMasks) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const std::array<uint32_t, 32>& layerMasks_;
};

// Calls `beforeSolve` once contacts are found and before the solver changes any velocity,
// so that contacts can be read as they first touch.
//
// Bullet walks every object each step: to find those whose bounds need recomputing, to save
// kinematic bodies' poses, and twice for the simulation islands. Static colliders (objects
// without a body) need none of it: they sleep, the sync updates their bounds by hand when
// they move, and they never join an island. So the walks cover only the rest, listed as
// they come and go in the world's own order, and a level of thousands of static boxes
// costs a step no more than an empty one.
class ContactWorld : public btDiscreteDynamicsWorld {
 public:
  ContactWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* configuration);
  std::function<void()> beforeSolve;
  void solveConstraints(btContactSolverInfo& info) override;
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  // Removing an object moves the world's last one into its place; the list follows.
  void Forget(btCollisionObject* object);

  std::vector<btCollisionObject*> walked_;
  MovingIslands islands_{walked_};
};

struct BulletWorld {
  explicit BulletWorld(const std::array<uint32_t, 32>& layerMasks);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  ContactWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace engine
