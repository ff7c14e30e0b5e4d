#pragma once
// The sound of one world (world.Get<Audio>()): the voices that play, the listener, and
// the backend that makes them heard. Every play is traced as a "sound" line, whatever the
// backend, so headless runs hear everything a player would.
//
// Sound runs on unscaled time, as in common engines: a clip plays out at its own speed
// even at time scale 0 (a paused menu still clicks). A voice ends after its clip's length
// in unscaled seconds unless it loops; ended voices are reclaimed at the end of the frame.
//
// The player's volumes (master, music, effects) scale what the backend plays, not what
// the game asked for: the trace keeps the game's own volumes. Sounds whose asset has a
// caption show it while they play within earshot, when captions are on.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Caption.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class Transform;
class World;

struct Volumes {
  float master = 1;
  float music = 1;
  float effects = 1;
};

class Audio : public WorldSystem {
 public:
  // A caption stays this long after its sound was last heard, so that a run of short steps
  // reads as one steady line.
  static constexpr double kCaptionHold = 1.5;
  static constexpr size_t kMaxCaptions = 3;

  // After animation has moved the listener and the sources.
  static constexpr SystemOrder kOrder{Phase::Animation, 1};
  explicit Audio(World& world);
  ~Audio() override;

  // A positional one-shot that belongs to no object. It ends with its clip, or when the
  // active scene is unloaded.
  void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const Vec3& position, float volume = 1);

  // The transform the listener follows (the player's camera); nullptr leaves the listener
  // where it last was. Enabled AudioListener components set it for themselves.
  void SetListener(Transform* listener);
  Transform* listener() const { return listener_.get(); }

  // The master volume every voice is heard at, clamped to 0..1 (not-a-number is ignored).
  // It belongs to the world, not to a scene, so a settings menu's choice carries into the
  // level. Changes are traced as "volume" lines.
  void SetVolume(float volume);
  float volume() const { return volume_; }

  // Switches to OpenAL Soft. With no device the world stays on the silent backend, with
  // one warning, and this returns false. The default backend is the silent one.
  bool UseOpenAL();
  // Voices that are playing start again, from their beginning, on the new backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Each 0..1, applied at once to voices that are playing.
  void SetVolumes(const Volumes& volumes);
  const Volumes& volumes() const { return volumes_; }

  void SetCaptionsOn(bool on);
  bool captionsOn() const { return captionsOn_; }
  // What to show now, oldest first, one per caption text; empty while captions are off.
  // Updated at the end of every frame.
  std::vector<Caption> captions() const;

  // Voices started and not yet ended or stopped.
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  void Run(Phase phase) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Voice {
    VoiceId id;
    VoiceParams params;
    double startedAt;  // unscaled seconds
    // Voices of a source follow its transform; the one started by Play also its volume.
    bool owned;
    Ref<AudioSource> owner;
    bool followsVolume;
    uint64_t sentStamp;
  };

  VoiceId Start(VoiceParams params, AudioSource* owner, bool followsVolume);
  void Stop(VoiceId id);
  void StopAll(const AudioSource& owner);
  bool IsPlaying(VoiceId id) const;
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  bool Ended(const Voice& voice, double now) const;
  // What the backend is told: the game's volume times the player's.
  VoiceParams Heard(const VoiceParams& params) const;
  float Gain(const VoiceParams& params) const;
  void UpdateListener();
  void UpdateVoices();
  void UpdateCaptions();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  Ref<Transform> listener_;
  uint64_t listenerStamp_ = 0;
  std::vector<Ref<AudioListener>> listeners_;
  float volume_ = 1;
  bool warnedNoClip_ = false;
  Volumes volumes_;
  bool captionsOn_ = false;
  struct ShownCaption {
    Caption caption;
    double heardAt;
  };
  std::vector<ShownCaption> captions_;
};

}  // namespace engine
