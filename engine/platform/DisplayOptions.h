#pragma once
// The player's picture settings, which the renderer reads every frame
// (world.Get<DisplayOptions>()): a gamma curve on the lit scene, so a dark screen in
// daylight can be brought up without the interface washing out, and a field of view.
#include <algorithm>
#include <cmath>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

class DisplayOptions : public WorldSystem {
 public:
  // Beside the renderer, whose settings these are.
  static constexpr SystemOrder kOrder{Phase::Gui, 2};
  static constexpr float kMinGamma = 0.5f, kMaxGamma = 2.0f;
  static constexpr float kMinFieldOfView = 50, kMaxFieldOfView = 100;
  explicit DisplayOptions(World&) {}

  // The scene's output is raised to 1 / gamma: above 1 brightens the dark tones, below
  // 1 darkens them; black and white stay. Clamped to its range; NaN is ignored.
  void SetGamma(float gamma) {
    if (!std::isnan(gamma)) gamma_ = std::clamp(gamma, kMinGamma, kMaxGamma);
  }
  float gamma() const { return gamma_; }

  // Vertical degrees for every camera in place of its own; 0 keeps the cameras' own.
  void SetFieldOfView(float degrees) {
    if (!std::isnan(degrees)) fieldOfView_ = degrees <= 0 ? 0 : std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
  }
  float fieldOfView() const { return fieldOfView_; }

 private:
  float gamma_ = 1;
  float fieldOfView_ = 0;
};

}  // namespace engine
