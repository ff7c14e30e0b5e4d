/*
 * Turns a component's settings into voices that Audio owns and runs. Only the voice started by
 * Play is remembered, by its id in playVoice_, so it can be restarted, stopped or queried;
 * one-shots are not tracked here and are silenced only through StopAll when the source is
 * disabled.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(AudioSource) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume).Range(0, 1);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("spatial", &AudioSource::spatial);
  t.Field("music", &AudioSource::music);
  t.Field("minDistance", &AudioSource::minDistance).Range(0.01, 10000);
  t.Field("maxDistance", &AudioSource::maxDistance).Range(0.01, 10000);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Rule([](const AudioSource& s, LintReport& r) {
    if (s.maxDistance < s.minDistance) r.Add("maxDistance", "is less than minDistance");
  });
}

// Each of the two warnings is given once per source, so a script that calls Play every frame does
// not flood the log.
bool AudioSource::CanPlay(const AudioClip* what) {
  const std::string& who = gameObject().label();
  if (!what) {
    if (!warnedNoClip_) world().log().Warning("AudioSource on \"", who, "\" has no clip to play");
    warnedNoClip_ = true;
    return false;
  }
  // A disabled source would have no OnDisable to silence it, so it does not start.
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_) world().log().Warning("AudioSource on \"", who, "\" is disabled or inactive and cannot play");
    warnedInactive_ = true;
    return false;
  }
  return true;
}

// A snapshot of the settings: Audio later refreshes position and, for Play's voice, volume, while
// changes to loop, spatial, music or the distances wait for the next start.
VoiceParams AudioSource::Params(const std::shared_ptr<const AudioClip>& what, float voiceVolume,
                                bool voiceLoops) const {
  VoiceParams p;
  p.clip = what;
  p.volume = voiceVolume;
  p.loop = voiceLoops;
  p.spatial = spatial;
  p.music = music;
  p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::Play() {
  if (!CanPlay(clip.get())) return;
  Audio& audio = world().Get<Audio>();
  // The id may belong to a voice that has already ended; Audio::Stop ignores it then.
  if (playVoice_) audio.Stop(playVoice_);
  playVoice_ = audio.Start(Params(clip, volume, loop), this, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale) {
  if (!CanPlay(shot.get())) return;
  // Passing false for followsVolume fixes the volume at the start: 0.5 with a scale of 0.5 stays
  // 0.25.
  world().Get<Audio>().Start(Params(shot, volume * volumeScale, false), this, false);
}

void AudioSource::Stop() {
  if (!playVoice_) return;
  if (Audio* audio = world().Find<Audio>()) audio->Stop(playVoice_);
  playVoice_ = 0;
}

bool AudioSource::isPlaying() const {
  const Audio* audio = world().Find<Audio>();
  // An id of 0 means Play has started nothing since the last stop or disable.
  return playVoice_ && audio && audio->IsPlaying(playVoice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Find is used, not Get, and a missing Audio is tolerated.
  if (Audio* audio = world().Find<Audio>()) audio->StopAll(*this);
  playVoice_ = 0;
}

}  // namespace engine
