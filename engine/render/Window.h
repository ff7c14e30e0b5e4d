#pragma once
// An SDL2 window with an OpenGL context current on it: 3.3 core on desktops, ES 3.0 on
// phones (CRYPT_GLES). Resizable, vsync when the driver offers it, fullscreen at the
// desktop's resolution on request.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Gl.h"

namespace engine {

struct WindowSpec {
  std::string title = "Crypt";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Never shown: for screenshots.
  bool hidden = false;
};

class Window {
 public:
  // Starts SDL's video, opens the window and loads GL; nullptr with the reason.
  static std::unique_ptr<Window> Open(const WindowSpec& request, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_GLContext context() const { return context_; }
  const Gl& gl() const { return gl_; }

  // In pixels of the framebuffer, which on high-density screens exceed the window's points.
  void DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
  // In the units of mouse and window events.
  void Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

  bool vsync() const { return vsync_; }
  bool fullscreen() const;
  void SetFullscreen(bool fullscreen);
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  Gl gl_;
  bool vsync_ = false;
};

// Whether a window can be opened here: on Linux, an X server or a Wayland compositor to
// show it on (or a video driver named in SDL_VIDEODRIVER); elsewhere, always.
bool DisplayAvailable();

// The line to print when there is none.
const char* NoDisplayMessage();

}  // namespace engine
