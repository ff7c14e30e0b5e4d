#pragma once
// The world's one random generator: seeded, so a headless run repeats exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // Uniform in [min, max); returns min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  // Uniform inside the unit sphere.
  Vec3 InsideUnitSphere();

 private:
  uint64_t Next() { return engine_(); }
  std::mt19937_64 engine_;
};

}  // namespace engine
