/*
 * Turns requests to play into voices and keeps each one until it ends, is stopped, or loses its
 * source or scene. Starting a voice writes the trace line first, then gives the backend a copy
 * scaled by the player's volumes, while the list keeps the game's own values. At the end of each
 * frame the listener is sent, voices are ended or moved, and captions are built from the voices
 * left, so the captions see this frame's positions. Change stamps keep unmoved transforms from
 * being sent again.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Three decimals keep the trace free of float noise; adding 0 turns -0 into 0.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

// Not-a-number needs its own case because clamp would let it through, and it would then spoil
// every gain multiplied by it.
float Unit(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() {
  for (const Voice& v : voices_) backend_->Stop(v.id);
}

// The null check must come before Start, which reads the clip's name and length without checking.
// With no owner, the voice is one that OnSceneUnloading stops.
void Audio::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const Vec3& position, float volume) {
  if (!clip) {
    if (!warnedNoClip_) world_.log().Warning("PlayClipAtPoint was given no clip; nothing plays");
    warnedNoClip_ = true;
    return;
  }
  VoiceParams params;
  params.clip = clip;
  params.volume = volume;
  params.position = position;
  Start(std::move(params), nullptr, false);
}

void Audio::SetListener(Transform* listener) {
  listener_ = Ref<Transform>(listener);
  // The old stamp belongs to another transform, so it must not be compared with the new one's.
  listenerStamp_ = 0;
}

void Audio::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping, so asking for 1.7 when the volume is already 1 neither calls the
  // backend nor adds a trace line.
  if (volume == volume_) return;
  volume_ = volume;
  backend_->SetListenerVolume(volume_);
  world_.trace().Emit("volume", {{"value", Round3(volume_)}});
}

bool Audio::UseOpenAL() {
  // Already on OpenAL: switching again would restart every playing voice.
  if (dynamic_cast<OpenALBackend*>(backend_.get())) return true;
  std::string error;
  auto openal = OpenALBackend::Open(error);
  if (!openal) {
    // The machine's, not the game's: on the process log, out of the trace, which a replay
    // of the session without a sound card must write alike.
    log::Warning("no sound device (", error, "); the game runs without sound");
    return false;
  }
  SetBackend(std::move(openal));
  return true;
}

// Voices restart through Play rather than Start, so they keep their ids and add no second "sound"
// line. Their start times stay too: a 3 second clip moved over after 2 seconds gets only 1 second
// on the new backend. The cleared stamp makes the next UpdateListener place the listener there.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (const Voice& v : voices_) backend_->Stop(v.id);
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->SetListenerVolume(volume_);
  for (const Voice& v : voices_) backend_->Play(v.id, Heard(v.params));
  listenerStamp_ = 0;
}

VoiceId Audio::Start(VoiceParams params, AudioSource* owner, bool followsVolume) {
  TraceLine line;
  line["clip"] = params.clip->name;
  if (owner) {
    const GameObject& obj = owner->gameObject();
    line["object"] = obj.label();
  }
  line["position"] = {Round3(params.position.x), Round3(params.position.y), Round3(params.position.z)};
  line["volume"] = Round3(params.volume);
  world_.trace().Emit("sound", std::move(line));

  // Ids start at 1, which leaves 0 free for an AudioSource that has started nothing.
  const VoiceId id = nextId_++;
  backend_->Play(id, Heard(params));
  // Marks the source's present place as already sent, so UpdateVoices sends a position only after
  // the transform changes again.
  const uint64_t stamp = owner ? owner->transform().changeStamp() : 0;
  voices_.push_back({id, std::move(params), world_.time().unscaledTime(), owner != nullptr, Ref<AudioSource>(owner),
                     followsVolume, stamp});
  return id;
}

void Audio::Stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  backend_->Stop(id);
  voices_.erase(it);
}

void Audio::StopAll(const AudioSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner.get() != &owner) return false;
    backend_->Stop(v.id);
    return true;
  });
}

// A game volume of 0.8 with master 0.5 and effects 0.5 reaches the backend as 0.2. The volume from
// SetVolume is not part of this; the backend applies it at the listener.
float Audio::Gain(const VoiceParams& params) const {
  return volumes_.master * (params.music ? volumes_.music : volumes_.effects);
}

// Scales a copy. Were the result stored in the voice, the next SetVolumes would apply the gain a
// second time.
VoiceParams Audio::Heard(const VoiceParams& params) const {
  VoiceParams heard = params;
  heard.volume *= Gain(params);
  return heard;
}

void Audio::SetVolumes(const Volumes& volumes) {
  volumes_ = {Unit(volumes.master), Unit(volumes.music), Unit(volumes.effects)};
  for (const Voice& v : voices_) backend_->SetVoiceVolume(v.id, v.params.volume * Gain(v.params));
}

void Audio::SetCaptionsOn(bool on) {
  captionsOn_ = on;
  if (!on) captions_.clear();
}

std::vector<Caption> Audio::captions() const {
  std::vector<Caption> out;
  for (const ShownCaption& c : captions_) out.push_back(c.caption);
  return out;
}

bool Audio::Ended(const Voice& v, double now) const {
  // An owned voice whose reference has gone empty lost its source, which ends even a loop. The
  // separate flag tells it from a one-shot that never had an owner.
  if (v.owned && !v.owner) return true;
  return !v.params.loop && now - v.startedAt >= static_cast<double>(v.params.clip->length());
}

bool Audio::IsPlaying(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  // An ended voice stays in the list until the end of the frame, so being found is not enough.
  return it != voices_.end() && !Ended(*it, world_.time().unscaledTime());
}

void Audio::AddListener(AudioListener& listener) {
  listeners_.emplace_back(&listener);
  SetListener(&listener.transform());
}

void Audio::RemoveListener(AudioListener& listener) {
  // Dropping dead references as well means the last entry, if there is one, can be dereferenced
  // below.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
  if (listener_.get() != &listener.transform()) return;
  SetListener(listeners_.empty() ? nullptr : &listeners_.back()->transform());
}

void Audio::Run(Phase phase) {
  if (phase != Phase::EndOfFrame) return;
  UpdateListener();
  UpdateVoices();
  UpdateCaptions();
}

void Audio::UpdateCaptions() {
  if (!captionsOn_) return;
  const double now = world_.time().unscaledTime();
  const Transform* ear = listener_.get();
  for (const Voice& v : voices_) {
    const std::string& text = v.params.clip->caption;
    if (text.empty()) continue;
    Caption caption{text, std::nullopt};
    if (v.params.spatial) {
      // Beyond its greatest distance a sound is as faint as it gets: out of earshot.
      if (!ear) continue;
      const Vec3 to = v.params.position - ear->position();
      if (glm::length(to) > v.params.maxDistance) continue;
      const float ahead = glm::dot(to, ear->forward()), right = glm::dot(to, ear->right());
      // 3 units ahead and 3 to the right gives 45 degrees. A sound at the ear or straight above it
      // has no direction, and atan2 of signed zeros could say 180, so it counts as ahead.
      caption.bearing = ahead == 0 && right == 0 ? 0.0f : glm::degrees(std::atan2(right, ahead));
    }
    auto shown = std::find_if(captions_.begin(), captions_.end(),
                              [&](const ShownCaption& c) { return c.caption.text == text; });
    // A text already on show keeps its place and takes the new bearing and time, without another
    // trace line.
    if (shown != captions_.end()) {
      *shown = {std::move(caption), now};
      continue;
    }
    TraceLine line;
    line["text"] = text;
    if (caption.bearing) line["bearing"] = Round3(*caption.bearing);
    world_.trace().Emit("caption", std::move(line));
    captions_.push_back({std::move(caption), now});
  }
  std::erase_if(captions_, [&](const ShownCaption& c) { return now - c.heardAt > kCaptionHold; });
  // The newest ones, when many sound at once.
  if (captions_.size() > kMaxCaptions) captions_.erase(captions_.begin(), captions_.end() - kMaxCaptions);
}

void Audio::UpdateListener() {
  Transform* t = listener_.get();
  if (!t || t->changeStamp() == listenerStamp_) return;
  listenerStamp_ = t->changeStamp();
  backend_->SetListener(t->position(), t->forward(), t->up());
}

void Audio::UpdateVoices() {
  const double now = world_.time().unscaledTime();
  std::erase_if(voices_, [&](Voice& v) {
    if (Ended(v, now)) {
      backend_->Stop(v.id);
      return true;
    }
    AudioSource* source = v.owner.get();
    // Only ownerless one-shots get here without a source, and they stay where they were started.
    if (!source) return false;
    if (v.params.spatial && source->transform().changeStamp() != v.sentStamp) {
      v.sentStamp = source->transform().changeStamp();
      // Stored as well as sent, because UpdateCaptions and SetBackend read the position from the
      // voice.
      v.params.position = source->transform().position();
      backend_->SetVoicePosition(v.id, v.params.position);
    }
    if (v.followsVolume && source->volume != v.params.volume) {
      v.params.volume = source->volume;
      backend_->SetVoiceVolume(v.id, v.params.volume * Gain(v.params));
    }
    return false;
  });
}

void Audio::OnSceneUnloading(Scene&) {
  std::erase_if(voices_, [&](const Voice& v) {
    // Voices of a source end with that source instead, so one that outlives the scene keeps
    // sounding.
    if (v.owned) return false;
    backend_->Stop(v.id);
    return true;
  });
}

}  // namespace engine
