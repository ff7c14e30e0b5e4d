#pragma once
// Screenshots of small scenes built in code, read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/core/TestWorld.h"
#include "tests/support/Picture.h"

namespace engine::testing {

#define CRYPT_REQUIRE_DISPLAY() \
  if (!::engine::DisplayAvailable()) GTEST_SKIP() << "no display (run under tests/support/with-display.sh)"

// Renders the world after `frames` steps into a PNG in the world's folder and reads it back.
inline Picture Screenshot(TestWorld& world, int width, int height, int frames = 2) {
  ScreenshotOptions options;
  options.path = (world.dir / "shot.png").string();
  options.width = width;
  options.height = height;
  options.frames = frames;
  EXPECT_EQ(RenderScreenshot(*world, options), 0);
  return ReadPicture(options.path);
}

}  // namespace engine::testing
