#include "game/world/CollideEvent.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
// Slower touches (resting, rolling, a nudge) stay quiet.
constexpr float kThudSpeed = 2;
}  // namespace

void CollideEvent::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.relativeVelocity) > kThudSpeed) PlaySoundAt(world(), collideSound, transform().position());
}

CRYPT_REGISTER_TYPE(CollideEvent) { t.Field("collideSound", &CollideEvent::collideSound); }

}  // namespace game
