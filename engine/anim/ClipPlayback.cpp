#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/ClipSampler.h"

namespace engine {

// Clamps the step at the clip's end, poses the tracks, then collects events. CollectEvents must
// run before begun_ is set, or an event at time 0 would be missed.
void ClipPlayback::Advance(float step, std::vector<BoundCall>& fired) {
  if (!playing_ || !binding_ || !(step > 0)) return;
  const AnimationClip& clip = *binding_->clip;
  const double length = clip.length;
  // A clip made in code with no length plays as a single instant.
  const bool loop = loop_ && length > 0;
  const double from = elapsed_;
  double to = from + step;
  if (!loop && to >= length) {
    to = std::max(length, 0.0);
    playing_ = false;
  }
  // elapsed_ keeps counting across loops; only the sampling time wraps.
  const float at = static_cast<float>(loop ? std::fmod(to, length) : to);
  for (size_t i = 0; i < clip.tracks.size(); ++i)
    if (Transform* target = binding_->targets[i].get()) ApplyTrack(clip.tracks[i], at, *target);
  CollectEvents(from, to, loop, fired);
  begun_ = true;
  elapsed_ = to;
}

void ClipPlayback::CollectEvents(double from, double to, bool loop, std::vector<BoundCall>& fired) const {
  const AnimationClip& clip = *binding_->clip;
  auto passed = [&](double moment) { return (moment > from || (!begun_ && moment >= from)) && moment <= to; };
  const double length = clip.length;
  // Visits each loop the step touches. With length 2, a step from 1.5 to 4.5 covers loops 0 to 2,
  // so an event at 0.5 fires for 2.5 and 4.5.
  const int64_t firstLoop = loop ? static_cast<int64_t>(std::floor(from / length)) : 0;
  const int64_t lastLoop = loop ? static_cast<int64_t>(std::floor(to / length)) : 0;
  for (int64_t k = firstLoop; k <= lastLoop; ++k)
    for (size_t i = 0; i < clip.events.size(); ++i)
      if (binding_->calls[i] && passed(static_cast<double>(k) * length + clip.events[i].time))
        fired.push_back(*binding_->calls[i]);
}

}  // namespace engine
