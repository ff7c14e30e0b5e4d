#pragma once
// The cursor of one clip playing on its object. Each advance moves it by a step of clip time,
// samples the tracks there and collects the events passed, in order. An event fires once each
// time the cursor passes its time; one at time 0 fires on the first advance. A clip that does
// not loop stops at its end with its last pose applied; a looping one wraps and fires its
// events in every loop.
#include <vector>

#include "engine/anim/ClipBinding.h"

namespace engine {

class ClipPlayback {
 public:
  ClipPlayback() = default;
  // The binding must outlive the playback.
  ClipPlayback(const ClipBinding& binding, bool loop) : binding_(&binding), loop_(loop), playing_(true) {}

  bool playing() const { return playing_; }

  // Moves on by `step` clip seconds and appends the calls of the events passed. A step that
  // is not positive changes nothing and fires nothing.
  void Advance(float step, std::vector<BoundCall>& fired);
  void Stop() { playing_ = false; }

 private:
  // Events whose moment, counting every loop, lies in (from, to]; [from, to] on the first advance.
  void CollectEvents(double from, double to, bool loop, std::vector<BoundCall>& fired) const;

  const ClipBinding* binding_ = nullptr;
  bool loop_ = false;
  bool playing_ = false;
  bool begun_ = false;
  double elapsed_ = 0;  // clip seconds since the start, every loop counted
};

}  // namespace engine
