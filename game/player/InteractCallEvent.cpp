/*
 * Registers the level-set event, and the method that invokes it, under their names.
 */
#include "game/player/InteractCallEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

CRYPT_REGISTER_TYPE(InteractCallEvent) {
  t.Field("interactEvent", &InteractCallEvent::interactEvent);
  t.Method("InteractCall", &InteractCallEvent::InteractCall);
}

}  // namespace game
