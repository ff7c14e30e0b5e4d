#pragma once
// What the Audio system asks of the sound output: start and stop voices, move them, and
// place the listener. Voices are numbered by Audio, which also decides when they end, so
// every backend plays the same sounds for the same run.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceParams {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  // A spatial voice sits at `position` and fades with distance (inverse distance, clamped
  // to [minDistance, maxDistance]); otherwise it plays at the listener at full volume.
  bool spatial = true;
  Vec3 position{0};
  float minDistance = 1;
  float maxDistance = 25;
  // Music or effects, for the player's volume settings.
  bool music = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  virtual void Play(VoiceId id, const VoiceParams& params) = 0;
  // Unknown ids are ignored: a voice may already have been dropped by the backend.
  virtual void Stop(VoiceId id) = 0;
  virtual void SetVoicePosition(VoiceId id, const Vec3& position) = 0;
  virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
  virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
  // The listener's gain over every voice: the player's master volume, 0 to 1.
  virtual void SetListenerVolume(float volume) = 0;
};

}  // namespace engine
