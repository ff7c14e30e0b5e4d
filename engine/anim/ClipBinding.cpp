/*
 * Resolves a clip's track paths and event calls once for an object, then hands out the stored
 * result. Targets and calls are matched to tracks and events by index, so failures must fill a
 * slot too.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const ClipBinding& ClipBindings::For(const std::shared_ptr<const AnimationClip>& clip, GameObject& root,
                                     const std::string& owner) {
  // Clips are matched by pointer, so an equal clip loaded separately gets its own binding.
  for (const ClipBinding& b : bindings_)
    if (b.clip == clip) return b;
  ClipBinding& b = bindings_.emplace_back();
  b.clip = clip;
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const std::string& path = clip->tracks[i].path;
    Transform* target = path.empty() ? &root.transform() : root.transform().Find(path);
    if (!target) root.world().log().Error(owner, ": clip \"", clip->name, "\": track ", i, ": no child \"", path, "\"");
    // Added even when null, to keep later targets in line with their tracks.
    b.targets.emplace_back(target);
  }
  WorldLoadContext ctx(root.world());
  for (size_t i = 0; i < clip->events.size(); ++i) {
    try {
      const nlohmann::json& call = clip->events[i].call;
      b.calls.emplace_back(BoundCall{ReadEventCall(call, ctx, &root), call.contains("target")});
    } catch (const FieldError& e) {
      root.world().log().Error(owner, ": clip \"", clip->name, "\": event ", i, " (\"", clip->events[i].method,
                               "\"): ", e.what());
      // An empty slot keeps later calls in line with their events; playback skips it.
      b.calls.emplace_back();
    }
  }
  return b;
}

void FireClipEvent(const BoundCall& bound, GameObject& animated) {
  if (!bound.targeted) {
    SendEventCall(bound.call, animated);
    return;
  }
  // An Event skips a call whose target is gone, where SendEventCall would fall back to `animated`.
  Event event;
  event.Add(bound.call);
  event.Invoke();
}

}  // namespace engine
