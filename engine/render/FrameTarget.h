#pragma once
// An offscreen colour-and-depth framebuffer, multisampled or not, that can be copied
// (resolving its samples) into another framebuffer of the same size, or, single-sampled,
// blown up into a larger one pixel for pixel.
#include "engine/render/Gl.h"

namespace engine {

class FrameTarget {
 public:
  explicit FrameTarget(const Gl& gl) : gl_(gl) {}
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes storage for the size, unless it already has it; `samples` 0 means one per pixel.
  // False when the driver cannot make such a framebuffer.
  bool Resize(int width, int height, int samples);

  GLuint framebuffer() const { return framebuffer_; }

  // Copies the colour into `target` (0 is the window) of `width` x `height` pixels, which
  // must be this size when multisampled; a larger one gets each pixel as a sharp block.
  void BlitTo(GLuint target, int width, int height) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  const Gl& gl_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = -1;
};

}  // namespace engine
