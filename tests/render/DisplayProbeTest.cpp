// The window check's connection: a display that refuses is asked again a few times, with a
// pause between, and the first yes ends the asking.
#include "engine/render/DisplayProbe.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DisplayProbe, ARefusedConnectionIsTriedAgainWithinItsBound) {
  struct Case {
    int refusals;  // before the server says yes
    bool connected;
    int calls;
    int pausedMs;
  };
  const ProbeRetries retries;  // 5 tries, 200 ms apart
  for (const Case& c : {Case{0, true, 1, 0}, Case{2, true, 3, 400}, Case{4, true, 5, 800}, Case{9, false, 5, 800}}) {
    SCOPED_TRACE(std::to_string(c.refusals) + " refusals");
    int calls = 0, paused = 0;
    const bool connected = ConnectWithRetries([&] { return ++calls > c.refusals; }, retries,
                                              [&](int ms) { paused += ms; });
    EXPECT_EQ(connected, c.connected);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(paused, c.pausedMs);
  }
}

}  // namespace
}  // namespace engine
