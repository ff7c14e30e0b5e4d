#pragma once
// One event of an advert SDK with handlers attached by owner. Attaching twice makes two
// attachments, each called once per firing; a detach removes one. Handlers called while
// the event fires are those attached when it began, so a handler detaching itself (as the
// advert handlers do) still runs for the firing under way.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/services/AdInfo.h"

namespace engine {

class AdEvent {
 public:
  using Handler = std::function<void(const AdEventArgs&)>;

  void Attach(const void* owner, Handler handler) { attached_.push_back({owner, std::move(handler)}); }
  // The earliest attachment of `owner`; nothing when it has none.
  void Detach(const void* owner);
  void DetachAll(const void* owner);
  size_t Count(const void* owner) const;
  void Fire(const AdEventArgs& args) const;

 private:
  struct Attachment {
    const void* owner;
    Handler handler;
  };
  std::vector<Attachment> attached_;
};

}  // namespace engine
