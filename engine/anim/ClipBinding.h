#pragma once
// A clip bound to the object it animates: the transform each track drives and the call each
// event makes, resolved when the clip first plays there. An event's "#id" target is found in
// the world at that moment; a call without a target goes to every component of the animated
// object that has the method. A track or event that does not resolve is logged then, once,
// and skipped; a call whose target is destroyed later is skipped quietly.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Event.h"

namespace engine {

struct BoundCall {
  EventCall call;
  bool targeted = false;  // named its target; otherwise it goes to the animated object
};

struct ClipBinding {
  std::shared_ptr<const AnimationClip> clip;
  std::vector<Ref<Transform>> targets;          // one per track; empty when its path names nothing
  std::vector<std::optional<BoundCall>> calls;  // one per event; empty when it did not resolve
};

// Makes a clip event's call on `animated`, the object the clip plays on.
void FireClipEvent(const BoundCall& bound, GameObject& animated);

// The bindings of one component, made once per clip and kept for its life.
class ClipBindings {
 public:
  // `owner` names the component in messages.
  const ClipBinding& For(const std::shared_ptr<const AnimationClip>& clip, GameObject& root, const std::string& owner);

 private:
  std::deque<ClipBinding> bindings_;  // a deque, so that references handed out stay valid
};

}  // namespace engine
