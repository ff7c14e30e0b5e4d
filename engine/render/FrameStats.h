#pragma once
// The frame rate and frame times of the last second or so, for the debug readout: frames
// per second from the time between frames (waits included), and the time a frame took to
// step and draw (without the wait that paces it), on average and at worst.
#include <array>
#include <cstddef>
#include <string>

namespace engine {

class FrameStats {
 public:
  // One frame: `interval` seconds since the previous one began, `work` of them busy.
  void Record(double interval, double work);

  double fps() const;
  double meanWorkMs() const;
  double worstWorkMs() const;
  // "58 fps  14.2 ms  worst 19.8 ms", or "" before the first frame.
  std::string Readout() const;

 private:
  static constexpr size_t kFrames = 60;
  struct Frame {
    double interval;
    double work;
  };
  std::array<Frame, kFrames> frames_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

}  // namespace engine
