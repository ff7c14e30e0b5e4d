/*
 * Applies changes of the time scale and opens each frame, advancing a scaled and an unscaled
 * clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
  scale = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, kMaxTimeScale);
  const bool changed = scale != timeScale_;
  timeScale_ = scale;
  if (changed && listener_) listener_(scale);
}

void Time::BeginFrame(float unscaledDt) {
  inFrame_ = true;
  // A negative or NaN step becomes 0, so neither clock runs back.
  unscaledDt = std::max(0.0f, unscaledDt);
  unscaledDeltaTime_ = unscaledDt;
  deltaTime_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += deltaTime_;
}

}  // namespace engine
