#include "engine/render/SurfaceTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Hash01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777216.0f; }

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of (periodU, periodV) cells per tile, so it repeats with the
// tile; unequal periods stretch it along one axis.
float ValueNoise(float u, float v, int periodU, int periodV, uint32_t seed) {
  const float x = u * static_cast<float>(periodU), y = v * static_cast<float>(periodV);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return Hash01(Wrap(x0 + i, periodU), Wrap(y0 + j, periodV), seed); };
  const float a = glm::mix(at(0, 0), at(1, 0), sx), b = glm::mix(at(0, 1), at(1, 1), sx);
  return glm::mix(a, b, sy);
}

// Octaves of value noise, each twice as fine and half as strong; 0..1.
float Fbm(float u, float v, int periodU, int periodV, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(u, v, periodU << o, periodV << o, seed + static_cast<uint32_t>(o)) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

float Fbm(float u, float v, int period, int octaves, uint32_t seed) { return Fbm(u, v, period, period, octaves, seed); }

struct Texel {
  Vec3 color;  // sRGB, 0..1
  float height;
};

float Fract(float x) { return x - std::floor(x); }

// Ashlar blocks, four courses per tile with every other course shifted by half a block,
// recessed mortar joints, per-block tone and a worn, damp surface.
Texel Stone(float u, float v) {
  const float wu = u + (Fbm(u, v, 8, 3, 11) - 0.5f) * 0.012f;
  const float wv = v + (Fbm(u, v, 8, 3, 12) - 0.5f) * 0.012f;
  const int course = static_cast<int>(std::floor(wv * 4));
  const float shifted = wu * 2 + ((course & 1) ? 0.5f : 0.0f);
  const int block = static_cast<int>(std::floor(shifted));
  const float bu = Fract(shifted), bv = Fract(wv * 4);
  // Distance to the block's edge in tile units.
  const float edge = std::min(std::min(bu, 1 - bu) * 0.5f, std::min(bv, 1 - bv) * 0.25f);
  const float joint = glm::smoothstep(0.004f, 0.014f, edge);
  const float tone = Hash01(Wrap(block, 2), Wrap(course, 4), 7);
  const float grain = Fbm(u, v, 16, 5, 3);
  const float pits = glm::smoothstep(0.62f, 0.75f, Fbm(u, v, 32, 3, 5));
  const float damp = Fbm(u, v, 8, 2, 3, 9);
  Vec3 stone = glm::mix(Vec3(0.36f, 0.35f, 0.33f), Vec3(0.52f, 0.49f, 0.45f), tone);
  stone *= 0.8f + 0.4f * grain;
  stone *= 1 - 0.15f * pits;
  stone = glm::mix(stone, stone * Vec3(0.6f, 0.66f, 0.6f), glm::smoothstep(0.5f, 0.8f, damp));
  const Vec3 mortar = Vec3(0.2f, 0.19f, 0.17f) * (0.8f + 0.4f * grain);
  const float height = joint * (0.75f + 0.25f * grain - 0.1f * pits) + (1 - joint) * 0.1f;
  return {glm::mix(mortar, stone, joint), height};
}

// Planks along u, four to a tile, each with its own tone, a grain of stretched rings, a
// butt joint at a random place and dark gaps between them.
Texel Wood(float u, float v) {
  const int plank = static_cast<int>(std::floor(v * 4));
  const float pv = Fract(v * 4);
  const float offset = Hash01(plank, 0, 21);
  const float pu = Fract(u + offset);
  const float tone = Hash01(plank, 1, 22);
  const float warp = Fbm(u + offset, v, 4, 4, 23);
  const float rings = 0.5f + 0.5f * std::sin((pv * 5 + warp * 2.5f + offset * 10) * kTau);
  const float fibre = Fbm(u + offset, v, 4, 128, 2, 24);
  const float gap = glm::smoothstep(0.0f, 0.04f, std::min(pv, 1 - pv)) * glm::smoothstep(0.0f, 0.006f, std::min(pu, 1 - pu));
  Vec3 wood = glm::mix(Vec3(0.25f, 0.16f, 0.09f), Vec3(0.42f, 0.29f, 0.17f), 0.35f * tone + 0.45f * rings + 0.2f * fibre);
  wood *= 0.85f + 0.3f * Fbm(u, v, 8, 3, 25);
  return {wood * (0.25f + 0.75f * gap), gap * (0.7f + 0.2f * rings + 0.1f * fibre)};
}

// A plain weave: threads over and under each other, some slub in the yarn and stains.
Texel Cloth(float u, float v) {
  constexpr float threads = 48;
  const float x = u * threads, y = v * threads;
  const bool over = ((static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) & 1) != 0;
  const float across = std::sin(Fract(x) * kTau * 0.5f), along = std::sin(Fract(y) * kTau * 0.5f);
  const float weave = over ? along : across;
  const float slub = Fbm(u, v, 64, 2, 31);
  const float stain = glm::smoothstep(0.55f, 0.8f, Fbm(u, v, 4, 4, 32));
  Vec3 cloth = Vec3(0.46f, 0.41f, 0.35f) * (0.7f + 0.3f * weave) * (0.85f + 0.3f * slub);
  cloth = glm::mix(cloth, cloth * Vec3(0.55f, 0.45f, 0.35f), stain);
  return {cloth, 0.3f + 0.6f * weave};
}

// Brushed plate with seams at the tile's edges and patches of rust.
Texel Metal(float u, float v) {
  const float brushed = Fbm(u, v, 2, 128, 2, 41);
  const float rust = glm::smoothstep(0.5f, 0.7f, Fbm(u, v, 4, 5, 42));
  const float flakes = Fbm(u, v, 64, 2, 43);
  const float seam = glm::smoothstep(0.0f, 0.01f, std::min(std::min(u, 1 - u), std::min(v, 1 - v)));
  const Vec3 steel = Vec3(0.5f, 0.51f, 0.53f) * (0.85f + 0.3f * brushed);
  const Vec3 oxide = glm::mix(Vec3(0.3f, 0.14f, 0.06f), Vec3(0.45f, 0.24f, 0.1f), flakes);
  const Vec3 metal = glm::mix(steel, oxide, rust) * (0.4f + 0.6f * seam);
  return {metal, seam * (0.8f - 0.3f * rust * flakes)};
}

uint8_t Byte(float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SurfaceImage BuildSurfaceImage(SurfaceTexture surface, int size) {
  SurfaceImage image;
  image.size = size;
  image.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  std::function<Texel(float, float)> texel;
  switch (surface) {
    case SurfaceTexture::None: texel = [](float, float) { return Texel{Vec3(1), 0.5f}; }; break;
    case SurfaceTexture::Stone: texel = Stone; break;
    case SurfaceTexture::Wood: texel = Wood; break;
    case SurfaceTexture::Cloth: texel = Cloth; break;
    case SurfaceTexture::Metal: texel = Metal; break;
  }
  const float inv = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Texel t = texel((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      p[0] = Byte(t.color.x);
      p[1] = Byte(t.color.y);
      p[2] = Byte(t.color.z);
      p[3] = Byte(t.height);
    }
  return image;
}

float SurfaceGloss(SurfaceTexture surface) {
  switch (surface) {
    case SurfaceTexture::None: return 0.25f;
    case SurfaceTexture::Stone: return 0.1f;
    case SurfaceTexture::Wood: return 0.2f;
    case SurfaceTexture::Cloth: return 0.02f;
    case SurfaceTexture::Metal: return 0.6f;
  }
  return 0;
}

}  // namespace engine
