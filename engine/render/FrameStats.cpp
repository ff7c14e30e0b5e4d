/*
 * Keeps up to 60 recent frames in a ring and works out the readout's figures on demand by walking
 * the filled slots.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void FrameStats::Record(double interval, double work) {
  frames_[next_] = {std::max(interval, 0.0), std::max(work, 0.0)};
  // After slot 59 this wraps to 0, so the oldest frame is overwritten next.
  next_ = (next_ + 1) % kFrames;
  count_ = std::min(count_ + 1, kFrames);
}

double FrameStats::fps() const {
  double total = 0;
  for (size_t i = 0; i < count_; ++i) total += frames_[i].interval;
  // Frames over total time, not a mean of rates: intervals of 0.01 and 0.03 s give 2 / 0.04 = 50
  // fps.
  return total > 0 ? static_cast<double>(count_) / total : 0;
}

double FrameStats::meanWorkMs() const {
  double total = 0;
  for (size_t i = 0; i < count_; ++i) total += frames_[i].work;
  return count_ ? total * 1000 / static_cast<double>(count_) : 0;
}

double FrameStats::worstWorkMs() const {
  double worst = 0;
  for (size_t i = 0; i < count_; ++i) worst = std::max(worst, frames_[i].work);
  return worst * 1000;
}

std::string FrameStats::Readout() const {
  if (!count_) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms  worst %.1f ms", fps(), meanWorkMs(), worstWorkMs());
  return text;
}

}  // namespace engine
