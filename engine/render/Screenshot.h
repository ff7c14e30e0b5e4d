#pragma once
// A picture of the game without showing a window: the world runs `frames` fixed steps of
// `dt` (as headless runs do), then its last frame is drawn, interface included, into an
// offscreen framebuffer of the given size and written as a PNG.
#include <string>

#include "engine/render/RenderQuality.h"

namespace engine {

class World;

struct ScreenshotOptions {
  std::string path = "screenshot.png";
  int width = 1280;
  int height = 720;
  int frames = 1;
  float dt = 1.0f / 60.0f;
  bool touch = false;
  RenderQuality quality = RenderQuality::Auto;
};

// The process exit code: 0 when the file is written, 2 with one line on stderr when there
// is no display, 1 with an error logged for any other failure.
int RenderScreenshot(World& world, const ScreenshotOptions& options);

}  // namespace engine
