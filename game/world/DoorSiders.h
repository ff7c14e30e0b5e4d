#pragma once
// One face of a door: using it opens the door towards this side.
#include "engine/core/Component.h"
#include "game/world/Door.h"

namespace game {

class DoorSiders : public engine::Component {
 public:
  // 0 opens with the door's openNameA; any other value with openNameB.
  int doorSideID = 0;
  engine::Ref<Door> genDoor;

  void InteractWithDoor();
};

}  // namespace game
