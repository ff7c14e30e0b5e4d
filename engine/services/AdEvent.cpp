/*
 * Keeps attachments in the order they were made and fires them in that order; owners are only
 * compared by address.
 */
#include "engine/services/AdEvent.h"

#include <algorithm>

namespace engine {

void AdEvent::Detach(const void* owner) {
  auto it = std::find_if(attached_.begin(), attached_.end(), [&](const Attachment& a) { return a.owner == owner; });
  if (it != attached_.end()) attached_.erase(it);
}

void AdEvent::DetachAll(const void* owner) {
  std::erase_if(attached_, [&](const Attachment& a) { return a.owner == owner; });
}

size_t AdEvent::Count(const void* owner) const {
  return static_cast<size_t>(
      std::count_if(attached_.begin(), attached_.end(), [&](const Attachment& a) { return a.owner == owner; }));
}

void AdEvent::Fire(const AdEventArgs& args) const {
  // The copy lets a handler attach or detach without invalidating this loop or destroying the
  // function being run.
  const std::vector<Attachment> calling = attached_;
  for (const auto& a : calling) a.handler(args);
}

}  // namespace engine
