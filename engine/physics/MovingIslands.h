#pragma once
// Bullet's simulation islands, worked out from the objects that can move.
//
// Each step Bullet numbers every collision object for its islands and then writes each
// one's island back, although static objects never join an island: they all get -1. A
// level of thousands of static colliders would pay for both walks every step. This
// manager does the same work over the list of objects that can move (bodies of any mode
// and moving colliders, in the world's own order), so Bullet's islands, sleeping and
// solver order come out as before. A static object keeps the island -1 it is made with.
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class MovingIslands : public btSimulationIslandManager {
 public:
  // `moving`: every object of the world that is not a plain static collider, in the order
  // of the world's object array.
  explicit MovingIslands(const std::vector<btCollisionObject*>& moving) : moving_(moving) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  const std::vector<btCollisionObject*>& moving_;
};

}  // namespace engine
