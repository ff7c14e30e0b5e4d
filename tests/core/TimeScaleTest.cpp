// The time scale stays within 0..100 whoever sets it, and the trace's time never wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// Checks the limits on time values: each scale is set on a fresh Time and read back exactly, and
// each clock value is read back from the one trace line it stamps. NaN needs its own case, since
// it compares false with both bounds and would slip through a plain clamp.
TEST(TimeScale, IsHeldWithinItsBounds) {
  struct Case {
    float set;
    float reads;
  };
  const Case cases[] = {
      {0.5f, 0.5f},
      {0, 0},
      {100, 100},
      {-3, 0},
      {100.5f, 100},
      {1e30f, 100},
      {std::numeric_limits<float>::infinity(), 100},
      {-std::numeric_limits<float>::infinity(), 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    Time time;
    time.SetTimeScale(c.set);
    EXPECT_EQ(time.timeScale(), c.reads) << c.set;
  }
}

TEST(TimeScale, TheTracesTimeStaysTrueFarBeyondWhatMicrosecondsInAnIntegerHold) {
  testing::TestWorld world;
  struct Case {
    double time;
    double traced;
  };
  // Small times are traced to the microsecond: a third becomes 0.333333, and a quarter of a
  // microsecond becomes 0.
  const Case cases[] = {
      {1.0 / 3, 0.333333},
      {2.5e-7, 0},
      {1e13, 1e13},  // 1e19 microseconds, past the largest 64-bit integer
      {1e300, 1e300},
  };
  for (const Case& c : cases) {
    // Emptied each round so that the mark is the only line and sits at index 0.
    world->trace().Clear();
    world->trace().SetClock(1, c.time);
    world->trace().Emit("mark");
    ASSERT_EQ(world->trace().lines().size(), 1u);
    EXPECT_EQ(world->trace().lines()[0]["time"].get<double>(), c.traced) << c.time;
  }
}

}  // namespace
}  // namespace engine
