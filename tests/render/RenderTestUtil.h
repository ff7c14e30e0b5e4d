#pragma once
// Screenshots of small scenes built in code, read back as pixels.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {

#define CRYPT_REQUIRE_DISPLAY() \
  if (!::engine::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  // Mean brightness (0..255) of a square of `size` pixels centred at (x, y).
  float Brightness(int x, int y, int size) const {
    double sum = 0;
    int count = 0;
    for (int j = y - size / 2; j < y + size / 2; ++j)
      for (int i = x - size / 2; i < x + size / 2; ++i) {
        const unsigned char* p = &rgb[(static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)) * 3];
        sum += (p[0] + p[1] + p[2]) / 3.0;
        ++count;
      }
    return static_cast<float>(sum / count);
  }
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
};

// Renders the world after `frames` steps into a PNG in the world's folder and reads it back.
inline Picture Screenshot(TestWorld& world, int width, int height, int frames = 2) {
  ScreenshotOptions options;
  options.path = (world.dir / "shot.png").string();
  options.width = width;
  options.height = height;
  options.frames = frames;
  Picture picture;
  EXPECT_EQ(RenderScreenshot(*world, options), 0);
  int channels = 0;
  unsigned char* data = stbi_load(options.path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (!data) {
    ADD_FAILURE() << "no picture at " << options.path;
    return picture;
  }
  picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
  stbi_image_free(data);
  // CRYPT_TEST_PICTURES=dir keeps each test's picture there, named after the test, to look at.
  if (const char* keep = std::getenv("CRYPT_TEST_PICTURES")) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::error_code ec;
    std::filesystem::copy_file(options.path, std::filesystem::path(keep) / (std::string(test->name()) + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  return picture;
}

}  // namespace engine::testing
