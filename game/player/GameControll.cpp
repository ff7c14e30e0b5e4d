/*
 * Registers the level hub's four shared references by name with the type registry; the component
 * adds no behaviour of its own.
 */
#include "game/player/GameControll.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerController.h"

namespace game {

CRYPT_REGISTER_TYPE(GameControll) {
  t.Field("player", &GameControll::player);
  t.Field("inventory", &GameControll::inventory);
  t.Field("dangerAmbient", &GameControll::dangerAmbient);
  t.Field("interactImage", &GameControll::interactImage);
}

}  // namespace game
