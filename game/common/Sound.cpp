/*
 * Hands a set clip to the world's Audio service and skips the lookup for an unset one.
 */
#include "game/common/Sound.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace game {

void PlaySoundAt(engine::World& world, const SoundClip& clip, const engine::Vec3& position) {
  if (clip) world.Get<engine::Audio>().PlayClipAtPoint(clip, position);
}

}  // namespace game
