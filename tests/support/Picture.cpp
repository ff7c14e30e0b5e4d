/*
 * Measures pictures for tests and loads them from PNG files. ReadPicture fills width, height and
 * tightly packed RGB bytes; the measuring methods then read pixels through At, which does no
 * bounds check, so callers must keep their squares inside the picture.
 */
#include "tests/support/Picture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine::testing {

float Picture::Brightness(int x, int y, int size) const {
  double sum = 0;
  int count = 0;
  // The square runs from size / 2 before the centre to one short of size / 2 after it: size 8 at x
  // = 24 covers 20 to 27. An odd size loses a pixel, and size must be at least 2 or nothing is
  // counted and the division is 0 / 0.
  for (int j = y - size / 2; j < y + size / 2; ++j)
    for (int i = x - size / 2; i < x + size / 2; ++i) {
      const unsigned char* p = At(i, j);
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++count;
    }
  return static_cast<float>(sum / count);
}

float Picture::Contrast() const {
  float darkest = 255, brightest = 0;
  // Patches start at 20, 60, 100 and so on. A picture 28 pixels or less in width or height has
  // none, and the result is then 0 - 255 = -255.
  for (int y = 20; y + 8 < height; y += 40)
    for (int x = 20; x + 8 < width; x += 40) {
      const float b = Brightness(x + 4, y + 4, 8);
      darkest = std::min(darkest, b);
      brightest = std::max(brightest, b);
    }
  return brightest - darkest;
}

int Picture::NearCentre(int half, Rgb colour) const {
  int count = 0;
  for (int y = height / 2 - half; y < height / 2 + half; ++y)
    for (int x = width / 2 - half; x < width / 2 + half; ++x) {
      const unsigned char* p = At(x, y);
      if (std::abs(p[0] - colour.r) <= 40 && std::abs(p[1] - colour.g) <= 40 && std::abs(p[2] - colour.b) <= 40)
        ++count;
    }
  return count;
}

Picture ReadPicture(const std::filesystem::path& png) {
  Picture picture;
  int channels = 0;
  // The final 3 forces three channels whatever the file holds, which the stride in At relies on.
  unsigned char* data = stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3);
  if (!data) {
    ADD_FAILURE() << "no picture at " << png;
    return picture;
  }
  picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
  stbi_image_free(data);
  // The error code overload keeps a failed copy from throwing or failing the test. Only the test's
  // name goes into the file name, so a later picture from the same test replaces the earlier one.
  if (const char* keep = std::getenv("CRYPT_TEST_PICTURES")) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::error_code ec;
    std::filesystem::copy_file(png, std::filesystem::path(keep) / (std::string(test->name()) + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  return picture;
}

}  // namespace engine::testing
