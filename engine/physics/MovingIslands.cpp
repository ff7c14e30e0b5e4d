#include "engine/physics/MovingIslands.h"

namespace engine {

void MovingIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  int index = 0;
  for (btCollisionObject* object : moving_) {
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    // The step's scratch: the solver's body index and the continuous sweep's fraction.
    object->setCompanionId(-1);
    object->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void MovingIslands::storeIslandActivationState(btCollisionWorld*) {
  btUnionFind& islands = getUnionFind();
  int index = 0;
  for (btCollisionObject* object : moving_) {
    if (object->isStaticOrKinematicObject()) {
      object->setIslandTag(-1);
      continue;
    }
    object->setIslandTag(islands.find(index));
    // Bullet's island building finds the object again by its place in the world's array.
    islands.getElement(index).m_sz = object->getWorldArrayIndex();
    ++index;
  }
}

}  // namespace engine
