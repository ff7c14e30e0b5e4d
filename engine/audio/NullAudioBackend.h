#pragma once
// The silent output of headless runs and tests. It keeps nothing: what was played is
// already in the trace, which Audio writes for every backend.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  void Play(VoiceId, const VoiceParams&) override {}
  void Stop(VoiceId) override {}
  void SetVoicePosition(VoiceId, const Vec3&) override {}
  void SetVoiceVolume(VoiceId, float) override {}
  void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}
  void SetListenerVolume(float) override {}
};

}  // namespace engine
