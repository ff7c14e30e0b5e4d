/*
 * Registers a light's editable fields, enters the light in the RenderWorld while it is enabled,
 * and computes its flicker. The flicker depends only on the object's label, the time and the
 * fields, with no stored state, so the same time gives the same brightness.
 */
#include "engine/render/Light.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

CRYPT_REGISTER_TYPE(Light) {
  t.Field("lightType", &Light::lightType);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity).Range(0, 1000);
  t.Field("range", &Light::range).Range(0.01, 1000);
  t.Field("spotAngle", &Light::spotAngle).Range(1, 179);
  t.Field("flicker", &Light::flicker).Range(0, 1);
  t.Field("flickerSpeed", &Light::flickerSpeed).Range(0, 100);
  t.Field("castShadows", &Light::castShadows);
}

namespace {

// Lamps of the same level flicker out of step: each one's noise starts from its name.
uint32_t NameSeed(const std::string& name) {
  // An FNV-1a hash; lights with equal labels get equal seeds and flicker together if their speeds
  // match.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

float Hash01(int64_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ seed;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // The low 24 bits over 2^24 fit a float exactly and stay below 1.
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

float Noise(double x, uint32_t seed) {
  const double cell = std::floor(x);
  // The curve is flat at both ends of a cell, so the noise has no kinks where cells meet.
  const float f = static_cast<float>(x - cell), s = f * f * (3 - 2 * f);
  const auto i = static_cast<int64_t>(cell);
  return glm::mix(Hash01(i, seed), Hash01(i + 1, seed), s);
}

}  // namespace

float Light::IntensityAt(double time) const {
  if (flicker <= 0) return intensity;
  const std::string& name = gameObject().label();
  const uint32_t seed = NameSeed(name);
  const double x = time * flickerSpeed;
  // Mostly steady with a slight waver, then now and again a sharp dip.
  const float waver = Noise(x * 3.1, seed + 1);
  // The weights add up to 1, so the mix stays in 0 to 1. Up to 0.62 there is no dip, from 0.8 a
  // full one.
  const float dip = glm::smoothstep(0.62f, 0.8f, 0.6f * Noise(x, seed) + 0.4f * Noise(x * 2.7 + 13.0, seed + 2));
  // With flicker 0.5, waver 0.5 and dip 1 this leaves 1 - 0.5 * 0.94 = 0.53 of the intensity.
  return intensity * (1 - flicker * (0.12f * waver + 0.88f * dip));
}

void Light::OnEnable() { world().Get<RenderWorld>().Add(*this); }

void Light::OnDisable() {
  if (RenderWorld* render = world().Find<RenderWorld>()) render->Remove(*this);
}

}  // namespace engine
