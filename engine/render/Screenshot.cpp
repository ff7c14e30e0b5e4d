/*
 * Steps the world first and draws only once afterwards, so the cost of drawing does not grow with
 * the number of steps. A hidden window supplies the GL functions, and the presenter draws into a
 * separate framebuffer of the requested size. The pixels are then read back, flipped, made opaque,
 * encoded in memory and written out. Each failure returns at once, so the output path is touched
 * only by the last step.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Window.h"

namespace engine {

int RenderScreenshot(World& world, const ScreenshotOptions& options) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "crypt: %s\n", NoDisplayMessage());
    return 2;
  }
  // Checked before the size reaches the casts to size_t below, where a negative value would become
  // a huge one.
  if (options.width <= 0 || options.height <= 0) {
    world.log().Error("screenshot: the size ", options.width, "x", options.height, " has no pixels");
    return 1;
  }
  WindowSpec request;
  request.width = options.width;
  request.height = options.height;
  request.hidden = true;
  request.vsync = false;
  std::string error;
  // Declared before the presenter and the picture, so it is destroyed after them.
  std::unique_ptr<Window> window = Window::Open(request, error);
  FramePresenter presenter;
  if (!window || !presenter.Init(*window, options.quality, error)) {
    world.log().Error("screenshot: ", error);
    return 1;
  }
  const Gl& gl = window->gl();
  FrameTarget picture(gl);
  if (!picture.Resize(options.width, options.height, 0)) {
    world.log().Error("screenshot: the driver cannot make a ", options.width, "x", options.height, " framebuffer");
    return 1;
  }

  const Vec2 screen(static_cast<float>(options.width), static_cast<float>(options.height));
  // Zero or negative `frames` still gives one step, so PrepareStep has run before Draw.
  for (int i = 0; i < std::max(options.frames, 1); ++i) {
    presenter.PrepareStep(world, screen);
    world.Step(options.dt);
  }
  presenter.Draw(world, options.width, options.height, picture.framebuffer(), options.touch, nullptr);

  const size_t row = static_cast<size_t>(options.width) * 4;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(options.height));
  gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer());
  // Rows are packed tightly to match `row`; an alignment of 8 would pad rows of odd width.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, options.width, options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows run bottom-up, a PNG's top-down; the picture is opaque.
  std::vector<unsigned char> image(pixels.size());
  // With a height of 720, output row 0 copies GL row 719.
  for (int y = 0; y < options.height; ++y)
    std::copy_n(&pixels[static_cast<size_t>(options.height - 1 - y) * row], row, &image[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < image.size(); i += 4) image[i] = 255;
  // Encoded in memory and written through WriteFileAtomic, which checks every write and the
  // close: stb's own file writer ignores both, so a full disk left half a PNG behind.
  std::string png;
  // Captures nothing, so it converts to the C callback; it appends because the encoder may deliver
  // its output in pieces.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, options.width, options.height, 4, image.data(), static_cast<int>(row))) {
    world.log().Error("screenshot: cannot encode \"", options.path, "\" as a PNG");
    return 1;
  }
  if (!WriteFileAtomic(options.path, png, &error)) {
    world.log().Error("screenshot: cannot write \"", options.path, "\": ", error);
    return 1;
  }
  return 0;
}

}  // namespace engine
