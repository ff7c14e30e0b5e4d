#pragma once
// Plays named clips on its object, one at a time: a door's swing, a trap's snap, a camera bob.
// Play starts a clip from its beginning and replaces whatever played; each clip keeps its own
// speed across plays. Time runs on scaled game time, so at time scale 0 nothing moves and no
// event fires. Clip events go to the components of this object, or to their own target.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/anim/Animated.h"

namespace engine {

class AnimationPlayer : public Animated {
 public:
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  bool playAutomatically = true;  // plays the first clip at Start, unless one already plays
  bool traceClips = true;         // every Play writes a "clip" line to the trace

  // An unknown name is logged once and leaves nothing playing.
  void Play(const std::string& name);
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  // Speeds are 0 or more; 1 unless set.
  void SetSpeed(const std::string& name, float speed);
  float GetSpeed(const std::string& name) const;
  bool HasClip(const std::string& name) const;

  void Awake() override;
  void Start() override;

  // The animation phase: moves the playing clip on by `deltaTime` times its speed.
  void Advance(float deltaTime) override;

 private:
  std::shared_ptr<const AnimationClip> Find(const std::string& name) const;
  std::string Label() const;

  ClipBindings bindings_;  // before playback_, which points into it
  ClipPlayback playback_;
  std::string current_;
  std::map<std::string, float> speeds_;
};

}  // namespace engine
