/*
 * Owns one framebuffer with a colour and a depth renderbuffer, and rebuilds all three when the
 * size or sample count changes. `Resize` must have succeeded before the framebuffer is drawn into
 * or copied with `BlitTo`.
 */
#include "engine/render/FrameTarget.h"

namespace engine {

namespace {
// A multisampled copy needs the same format at both ends. A browser's canvas has no alpha
// (the page behind it should never show through), so neither has the target there.
#if defined(__EMSCRIPTEN__)
constexpr GLenum kColorFormat = GL_RGB8;
#else
constexpr GLenum kColorFormat = GL_RGBA8;
#endif
}  // namespace

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.DeleteRenderbuffers(1, &color_);
  if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  // No real request has -1 samples. The zeroed names make a second `Release` delete nothing.
  samples_ = -1;
}

bool FrameTarget::Resize(int width, int height, int samples) {
  if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return true;
  Release();
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.GenRenderbuffers(1, &color_);
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kColorFormat, width, height);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves framebuffer 0 bound, so a caller has to bind this one before drawing into it.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Dropping the incomplete objects also makes the next `Resize` try again instead of taking the
    // early return.
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void FrameTarget::BlitTo(GLuint target, int width, int height) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // Nearest sampling keeps the blocks sharp: 640x360 copied to 1280x720 turns each pixel into 2x2.
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine
