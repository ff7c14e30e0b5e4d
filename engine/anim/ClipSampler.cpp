#include "engine/anim/ClipSampler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The keys either side of `time` and how far along from the first to the second it lies.
struct Span {
  const Keyframe& from;
  const Keyframe& to;
  float u;
};

// The first key later than `time`; two keys at one time make a jump to the later one.
std::vector<Keyframe>::const_iterator After(const std::vector<Keyframe>& keys, float time) {
  return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
}

Span Around(const std::vector<Keyframe>& keys, float time) {
  auto next = After(keys, time);
  if (next == keys.begin()) return {keys.front(), keys.front(), 0};
  if (next == keys.end()) return {keys.back(), keys.back(), 0};
  const Keyframe& from = *(next - 1);
  return {from, *next, (time - from.time) / (next->time - from.time)};
}

}  // namespace

Vec3 SampleVector(const std::vector<Keyframe>& keys, float time) {
  const Span s = Around(keys, time);
  return s.from.vector + (s.to.vector - s.from.vector) * s.u;
}

Quat SampleRotation(const std::vector<Keyframe>& keys, float time) {
  const Span s = Around(keys, time);
  return Slerp(s.from.rotation, s.to.rotation, s.u);
}

bool SampleActive(const std::vector<Keyframe>& keys, float time) {
  auto next = After(keys, time);
  return next == keys.begin() ? keys.front().active : (next - 1)->active;
}

void ApplyTrack(const Track& track, float time, Transform& target) {
  if (track.keys.empty()) return;
  switch (track.property) {
    case TrackProperty::LocalPosition:
      target.SetLocalPosition(SampleVector(track.keys, time));
      break;
    case TrackProperty::LocalRotation:
      target.SetLocalRotation(SampleRotation(track.keys, time));
      break;
    case TrackProperty::LocalScale:
      target.SetLocalScale(SampleVector(track.keys, time));
      break;
    case TrackProperty::Active:
      target.gameObject().SetActive(SampleActive(track.keys, time));
      break;
  }
}

}  // namespace engine
