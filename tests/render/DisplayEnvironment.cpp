// The test program keeps SDL's video open from start to end, as the game does. Opening
// and closing the display for every picture would make Mesa unload its driver each time,
// leaving the driver's own allocations unreachable for the leak checker to trip over.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace {

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (engine::DisplayAvailable()) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace

// The session bus connection SDL opens with the video is never freed by libdbus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
