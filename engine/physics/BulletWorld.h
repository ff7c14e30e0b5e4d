#pragma once
// The Bullet objects of one physics world: configuration, broadphase, solver, the dynamics
// world, and the filter that decides which pairs of objects Bullet looks at.
#include <array>
#include <cstdint>
#include <functional>

#include <btBulletDynamicsCommon.h>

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
class ContactWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  std::function<void()> beforeSolve;
  void solveConstraints(btContactSolverInfo& info) override;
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
