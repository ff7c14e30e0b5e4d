/*
 * Start launches a sequence that waits destroyDelay seconds and then destroys the whole game
 * object, not just this component.
 */
#include "game/world/DestroyDelay.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void DestroyDelay::Start() { StartSequence(WaitAndDestroy()); }

engine::Sequence DestroyDelay::WaitAndDestroy() {
  co_await engine::WaitSeconds{destroyDelay};
  world().Destroy(gameObject());
}

CRYPT_REGISTER_TYPE(DestroyDelay) { t.Field("destroyDelay", &DestroyDelay::destroyDelay); }

}  // namespace game
