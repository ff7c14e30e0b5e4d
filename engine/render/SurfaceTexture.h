#pragma once
// The procedural surfaces a material can wear, generated on the CPU at start-up: stone
// blocks, wooden planks, woven cloth and worn metal. Each is a tileable square image,
// sRGB colour in RGB and surface height in alpha (the shader bumps the normal with it).
// Generation is deterministic: the same size gives the same bytes on every run.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

enum class SurfaceTexture { None, Stone, Wood, Cloth, Metal };
inline constexpr int kSurfaceTextureCount = 5;

template <> struct EnumNames<SurfaceTexture> {
  static constexpr std::pair<const char*, int> values[] = {
      {"none", 0}, {"stone", 1}, {"wood", 2}, {"cloth", 3}, {"metal", 4}};
};

struct SurfaceImage {
  int size = 0;
  std::vector<uint8_t> rgba;  // size * size texels, rows from v = 0
};

// `size` is a power of two; "none" is plain white and flat.
SurfaceImage BuildSurfaceImage(SurfaceTexture surface, int size);

// How glossy the surface is, 0 (matt) to 1 (polished).
float SurfaceGloss(SurfaceTexture surface);

}  // namespace engine
