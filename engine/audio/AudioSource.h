#pragma once
// A sound emitter on an object: its own clip, started with Play (one at a time, restarted
// by the next Play), and any number of overlapping one-shots. Spatial voices follow the
// object as it moves. Disabling or destroying the source silences everything it started.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  // Plays the clip each time the source becomes enabled and active.
  bool playOnAwake = false;
  bool spatial = true;
  // Counts under the music volume rather than the effects volume.
  bool music = false;
  // Full volume within minDistance, falling off as minDistance / distance up to maxDistance.
  float minDistance = 1;
  float maxDistance = 25;

  // Starts the source's own clip from its beginning, stopping it first if it plays.
  void Play();
  // An extra voice at volume × volumeScale, as they are now; later volume changes leave it be.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  // Stops the clip started by Play; one-shots play out.
  void Stop();
  // Whether the clip started by Play still sounds: a clip that does not loop ends after
  // its length in unscaled time.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay(const AudioClip* clip);
  VoiceParams Params(const std::shared_ptr<const AudioClip>& clip, float voiceVolume, bool voiceLoops) const;

  VoiceId playVoice_ = 0;
  bool warnedNoClip_ = false;
  bool warnedInactive_ = false;
};

}  // namespace engine
