#pragma once
// The clock of one world. Game time is scaled by timeScale; time scale 0 freezes waits,
// delayed calls and physics while the frame itself keeps running.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Scaled seconds since the world started, as of the start of this frame.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  // The number of frames completed before this one; the first frame is frame 0.
  int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }

  // Beyond this a frame's scaled step outruns what physics and waits can follow (100
  // seconds of game time a frame at 60 frames a second is more than any test needs).
  static constexpr float kMaxTimeScale = 100;
  // Held within 0..kMaxTimeScale, whoever sets it (the game, the console, a script); a
  // value that is not a number reads as 0.
  void SetTimeScale(float scale);
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The trace hears every change of the time scale.
  void OnTimeScaleChanged(std::function<void(float)> listener) { listener_ = std::move(listener); }

  // Whether a frame is running; between frames, work counts as done before the next one.
  bool inFrame() const { return inFrame_; }
  // The last frame that work scheduled now counts as begun in: this one inside a frame,
  // the previous one between frames, so that it can resume in the coming frame.
  int64_t schedulingFrame() const { return inFrame_ ? frameCount_ : frameCount_ - 1; }

  // World only: opens a frame of `unscaledDt` seconds, closes it.
  void BeginFrame(float unscaledDt);
  void EndFrame() {
    ++frameCount_;
    inFrame_ = false;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  bool inFrame_ = false;
  int targetFrameRate_ = 60;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  std::function<void(float)> listener_;
};

}  // namespace engine
