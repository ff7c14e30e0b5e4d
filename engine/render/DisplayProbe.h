#pragma once
// Asking a display server for a connection, as the window check does. A server that is
// there can still refuse one now and then (a busy Xvfb under load does), so a refusal is
// tried again a few times, briefly, before the answer is "no display".
#include <functional>

namespace engine {

struct ProbeRetries {
  int tries = 5;
  // Between tries; five tries wait 0.8 s in all.
  int pauseMs = 200;
};

// The first true of up to `retries.tries` calls of `connect`, `pause` (given the pause in
// milliseconds) between them; false when every call says no.
bool ConnectWithRetries(const std::function<bool()>& connect, const ProbeRetries& retries,
                        const std::function<void(int)>& pause);

}  // namespace engine
