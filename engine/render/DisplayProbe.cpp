/*
 * Tries to connect, pausing only before a retry, so the last refusal returns at once; zero tries
 * give false.
 */
#include "engine/render/DisplayProbe.h"

namespace engine {

bool ConnectWithRetries(const std::function<bool()>& connect, const ProbeRetries& retries,
                        const std::function<void(int)>& pause) {
  for (int i = 0; i < retries.tries; ++i) {
    if (i > 0) pause(retries.pauseMs);
    if (connect()) return true;
  }
  return false;
}

}  // namespace engine
