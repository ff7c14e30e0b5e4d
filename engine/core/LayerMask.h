#pragma once
// A set of layers (0..31). Queries hit a collider only when its object's layer is in the mask.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

struct LayerMask {
  uint32_t bits = 0;

  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  // Every layer except "Ignore Raycast": what rays hit when no mask is given.
  static LayerMask Default() { return {~(1u << kIgnoreRaycastLayer)}; }
  static LayerMask Of(int layer) { return {1u << layer}; }

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace engine
