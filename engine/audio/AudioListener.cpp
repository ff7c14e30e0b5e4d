/*
 * Enabling registers the component with the world's Audio, which then follows its transform, and
 * disabling hands the role back.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(AudioListener) {}

void AudioListener::OnEnable() { world().Get<Audio>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (Audio* audio = world().Find<Audio>()) audio->RemoveListener(*this);
}

}  // namespace engine
