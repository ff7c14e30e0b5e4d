#pragma once
// A screenshot read back as pixels, for tests that look at what the game draws.
#include <filesystem>
#include <vector>

namespace engine::testing {

struct Rgb {
  int r, g, b;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
  // Mean brightness (0..255) of a square of `size` pixels centred at (x, y).
  float Brightness(int x, int y, int size) const;
  // Brightest minus darkest mean of 8x8 patches on a grid: none for a blank or uniform picture.
  float Contrast() const;
  // Pixels within `half` of the centre whose channels are all within 40 of `colour`.
  int NearCentre(int half, Rgb colour) const;
};

// Reads a PNG (an empty picture and a test failure when it cannot). With
// CRYPT_TEST_PICTURES=dir each picture is also kept there, named after the test.
Picture ReadPicture(const std::filesystem::path& png);

}  // namespace engine::testing
