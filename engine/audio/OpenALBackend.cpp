/*
 * Plays voices through a fixed pool of OpenAL sources. Play takes a source from free_ and ties it
 * to the voice's id in voices_; Stop, or a later Play that finds the pool empty, returns it
 * through Release. Sample data is uploaded once per clip and cached in buffers_, whose entries
 * hold the clip weakly so that the cache does not keep it alive.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Enough for a crypt at its busiest; OpenAL Soft's software mixer allows far more.
constexpr int kPoolSize = 32;

// OpenAL is right-handed (the listener looks down -Z); the game is +Z forward with +X
// right, so Z flips on the way in.
void ToAL(const Vec3& v, ALfloat out[3]) {
  // Only Z changes sign: (1, 2, 3) becomes (1, 2, -3). Positions and directions must both pass
  // through here, or left and right would no longer agree.
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

// On failure, whatever was opened is closed again, the context before its device, and error says
// which step failed.
std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no OpenAL device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "the OpenAL device gave no context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Clears any earlier error, so the check in the loop sees only its own.
  alGetError();
  for (int i = 0; i < kPoolSize; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A device that offers fewer sources simply gets a smaller pool.
    if (alGetError() != AL_NO_ERROR) break;
    free_.push_back(source);
  }
}

OpenALBackend::~OpenALBackend() {
  // The context is process-wide state; another backend may have made its own current since.
  ALCcontext* current = alcGetCurrentContext();
  alcMakeContextCurrent(context_);
  // Release puts each source back into free_, so the next loop deletes them all. Buffers come
  // last, because OpenAL refuses to delete one still attached to a source.
  for (auto& [id, voice] : voices_) Release(voice.source);
  for (ALuint source : free_) alDeleteSources(1, &source);
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.handle);
  // A context should not be current when it is destroyed, so either none or the other backend's is
  // made current.
  alcMakeContextCurrent(current == context_ ? nullptr : current);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // The key is a bare address that a new clip can reuse, so the weak pointer must confirm it is
    // the same clip.
    if (it->second.clip.lock() == clip) return it->second.handle;
    // A clip that died left its address to this one; its buffer plays nowhere any more.
    alDeleteBuffers(1, &it->second.handle);
    buffers_.erase(it);
  }
  // 0 tells Play that there is nothing to play.
  if (clip->samples.empty() || clip->sampleRate <= 0) return 0;
  std::vector<int16_t> pcm(clip->samples.size());
  // Clamping comes first because a sample beyond 1 would overflow 16 bits: 0.5 becomes 16384, and
  // 1.2 becomes 32767 just as 1.0 does.
  std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(),
                 [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); });
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    log::Warning("sound \"", clip->name, "\" could not be given to OpenAL");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

void OpenALBackend::ReleaseUnusedBuffers() {
  // A clip no voice holds and no level keeps is gone for good.
  std::erase_if(buffers_, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.handle);
    return true;
  });
}

void OpenALBackend::Release(unsigned source) {
  alSourceStop(source);
  // Detaches the buffer, which could not be deleted while a source still held it.
  alSourcei(source, AL_BUFFER, 0);
  free_.push_back(source);
}

void OpenALBackend::Play(VoiceId id, const VoiceParams& p) {
  if (free_.empty()) {
    // Sources whose sound ran out before Audio ended the voice (clock drift) are free.
    std::erase_if(voices_, [&](auto& entry) {
      ALint state = 0;
      alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
      if (state != AL_STOPPED) return false;
      Release(entry.second.source);
      return true;
    });
  }
  if (free_.empty()) {
    if (!warnedFull_) log::Warning("too many sounds at once; \"", p.clip->name, "\" and others are dropped");
    warnedFull_ = true;
    return;
  }
  ReleaseUnusedBuffers();
  const ALuint buffer = BufferFor(p.clip);
  // Returns before a source is taken, so a clip without a buffer does not use up the pool.
  if (!buffer) return;
  const ALuint source = free_.back();
  free_.pop_back();
  voices_[id] = {source, p.clip};

  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, p.volume);
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  ALfloat position[3] = {0, 0, 0};
  if (p.spatial) ToAL(p.position, position);
  // A voice that is not spatial sits at the origin relative to the listener, so it moves along
  // with it.
  alSourcei(source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(source, AL_POSITION, position);
  alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
  // With minDistance 1 and maxDistance 25, a sound 4 away plays at 1/4 and one beyond 25 stays at
  // 1/25. A factor of 0 turns the falloff off.
  alSourcef(source, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
  alSourcePlay(source);
}

void OpenALBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  // The id is unknown if Play dropped the voice or has since reclaimed its source.
  if (it == voices_.end()) return;
  Release(it->second.source);
  voices_.erase(it);
}

void OpenALBackend::SetVoicePosition(VoiceId id, const Vec3& position) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  ALfloat p[3];
  ToAL(position, p);
  alSourcefv(it->second.source, AL_POSITION, p);
}

void OpenALBackend::SetVoiceVolume(VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it != voices_.end()) alSourcef(it->second.source, AL_GAIN, volume);
}

void OpenALBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
  ALfloat p[3];
  ToAL(position, p);
  // OpenAL takes both directions in one array, forward first and then up.
  ALfloat orientation[6];
  ToAL(forward, orientation);
  ToAL(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALBackend::SetListenerVolume(float volume) { alListenerf(AL_GAIN, volume); }

}  // namespace engine
