#include "game/world/DoorSiders.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"

namespace game {

void DoorSiders::InteractWithDoor() {
  if (genDoor) genDoor->InteractDoor(doorSideID);
  else ReportLevelFault(*this, "genDoor is not set");
}

CRYPT_REGISTER_TYPE(DoorSiders) {
  t.Field("doorSideID", &DoorSiders::doorSideID);
  t.Field("genDoor", &DoorSiders::genDoor).Required();
  t.Method("InteractWithDoor", &DoorSiders::InteractWithDoor);
  t.Rule([](const DoorSiders& side, engine::LintReport& r) {
    // Rays report the object of a collider's rigid body; a side inside its door's body
    // would never be found by the probe or the stalker.
    const auto* collider = side.GetComponent<engine::Collider>();
    if (!collider) {
      r.Add("", "a door side needs a collider for the probe to hit");
      return;
    }
    if (!collider->attachedRigidBody() && collider->navigation && !collider->isTrigger)
      r.Add("", "the side's collider takes part in the navmesh and walls the doorway off; set its navigation to false");
    const engine::RigidBody* body = collider->attachedRigidBody();
    if (body && &body->gameObject() != &side.gameObject())
      r.Add("", "the side's collider belongs to the rigid body of \"" + body->gameObject().name() +
                    "\"; give the side a kinematic RigidBody of its own");
  });
}

}  // namespace game
