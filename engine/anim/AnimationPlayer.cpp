/*
 * Plays one clip at a time by name. Play looks the clip up, binds it to the object and starts a
 * new playback; the animation phase then calls Advance, which moves that playback on and fires the
 * events it passed. current_ names the playing clip and so selects its speed.
 */
#include "engine/anim/AnimationPlayer.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Called for its effect alone: without the system nothing would call Advance.
void AnimationPlayer::Awake() { world().Get<Animation>(); }

// Only the first entry is considered; if it is null, nothing starts, even when later clips exist.
void AnimationPlayer::Start() {
  if (playAutomatically && !IsPlaying() && !clips.empty() && clips.front()) Play(clips.front()->name);
}

void AnimationPlayer::Play(const std::string& name) {
  const auto clip = Find(name);
  if (!clip) {
    world().log().ErrorOnce(this, "play " + name, Label(), ": no clip \"", name, "\"");
    Stop();
    return;
  }
  current_ = name;
  playback_ = ClipPlayback(bindings_.For(clip, gameObject(), Label()), clip->loop);
  if (traceClips) world().trace().Emit("clip", {{"object", gameObject().label()}, {"clip", name}});
}

void AnimationPlayer::Stop() {
  playback_ = {};
  current_.clear();
}

bool AnimationPlayer::IsPlaying() const { return playback_.playing(); }

bool AnimationPlayer::IsPlaying(const std::string& name) const { return playback_.playing() && current_ == name; }

void AnimationPlayer::SetSpeed(const std::string& name, float speed) {
  if (!HasClip(name)) {
    world().log().ErrorOnce(this, "speed " + name, Label(), ": SetSpeed: no clip \"", name, "\"");
    return;
  }
  // The negated test catches NaN as well as negative speeds. Zero is accepted and makes every step
  // 0.
  if (!(speed >= 0) || std::isinf(speed)) {
    world().log().ErrorOnce(this, "speed value " + name, Label(), ": SetSpeed(\"", name, "\", ", speed,
                            "): a speed is 0 or more");
    return;
  }
  speeds_[name] = speed;
}

float AnimationPlayer::GetSpeed(const std::string& name) const {
  auto it = speeds_.find(name);
  return it == speeds_.end() ? 1.0f : it->second;
}

bool AnimationPlayer::HasClip(const std::string& name) const { return Find(name) != nullptr; }

// At speed 1.5 a frame of 0.02 s moves the clip by 0.03 s. The calls are gathered in a local list,
// so those left still run after one of them replaces or stops the playback.
void AnimationPlayer::Advance(float deltaTime) {
  if (!playback_.playing()) return;
  std::vector<BoundCall> fired;
  playback_.Advance(deltaTime * GetSpeed(current_), fired);
  // The pose is in place before any event runs; an event may Play or Stop this player.
  for (const BoundCall& call : fired) FireClipEvent(call, gameObject());
}

// Null entries are skipped; of clips that share a name, the first wins.
std::shared_ptr<const AnimationClip> AnimationPlayer::Find(const std::string& name) const {
  for (const auto& clip : clips)
    if (clip && clip->name == name) return clip;
  return nullptr;
}

std::string AnimationPlayer::Label() const { return "AnimationPlayer on \"" + gameObject().label() + "\""; }

CRYPT_REGISTER_TYPE(AnimationPlayer) {
  t.Field("clips", &AnimationPlayer::clips);
  t.Field("playAutomatically", &AnimationPlayer::playAutomatically);
  t.Field("traceClips", &AnimationPlayer::traceClips);
  t.Method("Play", &AnimationPlayer::Play);
  t.Method("Stop", &AnimationPlayer::Stop);
}

}  // namespace engine
