#pragma once
// Sounds as the game's components play them: a clip handle that may be unset, played
// once at a point in the world. An unset clip is a silent no-op, as the game's optional
// sounds are.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

using SoundClip = std::shared_ptr<const engine::AudioClip>;

void PlaySoundAt(engine::World& world, const SoundClip& clip, const engine::Vec3& position);

}  // namespace game
