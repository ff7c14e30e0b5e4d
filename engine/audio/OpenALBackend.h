#pragma once
// Sound through OpenAL Soft: positional voices with inverse-distance clamped roll-off,
// one buffer per clip (uploaded the first time it plays), a fixed pool of sources.
// Only the windowed game uses it; tests and headless runs never need a sound card.
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
 public:
  // The default device, or nullptr with the reason in `error`.
  static std::unique_ptr<OpenALBackend> Open(std::string& error);
  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  const char* name() const override { return "openal"; }
  void Play(VoiceId id, const VoiceParams& params) override;
  void Stop(VoiceId id) override;
  void SetVoicePosition(VoiceId id, const Vec3& position) override;
  void SetVoiceVolume(VoiceId id, float volume) override;
  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
  void SetListenerVolume(float volume) override;

  // Sources not playing a voice.
  int freeSources() const { return static_cast<int>(free_.size()); }

 private:
  struct Voice {
    unsigned source;
    // Held so that a buffer is never deleted while a source plays it.
    std::shared_ptr<const AudioClip> clip;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned handle;
  };

  OpenALBackend(ALCdevice* device, ALCcontext* context);
  // The clip's buffer, uploaded on first use; 0 when it cannot be made.
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void ReleaseUnusedBuffers();
  void Release(unsigned source);

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<unsigned> free_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  bool warnedFull_ = false;
};

}  // namespace engine
