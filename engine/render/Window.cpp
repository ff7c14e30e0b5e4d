#include "engine/render/Window.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/render/DisplayProbe.h"

namespace engine {

namespace {

void SetContextAttributes() {
#if defined(CRYPT_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#if defined(__APPLE__)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

#if defined(__linux__) && !defined(__ANDROID__)
std::set<std::string> LoadedLibraries() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

// The GL driver (with its compiler, for a software one) is loaded with the first window
// and kept until the process ends, as when the game runs: a later window need not load
// it again, and what the driver never frees stays attributed to it, so the leak checker
// can be told to pass over the driver by name (cmake/lsan-suppressions.txt).
void KeepNewLibrariesLoaded(const std::set<std::string>& before) {
  for (const std::string& name : LoadedLibraries())
    if (!before.contains(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSpec& request, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
#if defined(__linux__) && !defined(__ANDROID__)
  const std::set<std::string> before = LoadedLibraries();
#endif
  SetContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (request.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, request.width,
                                request.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot make an OpenGL context: ") + SDL_GetError();
    return nullptr;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  KeepNewLibrariesLoaded(before);
#endif
  if (!w->gl_.Load(error)) return nullptr;
  if (request.vsync) w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  const std::string setting = value("DISPLAY") + '\n' + value("WAYLAND_DISPLAY") + '\n' + value("SDL_VIDEODRIVER");
  // One probe per display setting: every further check would be one more connection for
  // a busy server to refuse. The setting changes only when a screenshot falls back to the
  // offscreen driver.
  static std::string probed;
  static bool answer = false;
  static bool asked = false;
  if (asked && setting == probed) return answer;
  probed = setting;
  asked = true;
  // Without these SDL falls back to drivers that show nothing; asking it first would
  // also print the probing errors of every driver it tries.
  const bool display = !value("DISPLAY").empty() || !value("WAYLAND_DISPLAY").empty();
  const bool driver = !value("SDL_VIDEODRIVER").empty();
  if (!display && !driver) return answer = false;
  const auto connect = [driver] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* name = SDL_GetCurrentVideoDriver();
    const bool real = name && (driver || (std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
  };
  // A named display that refuses is asked again; a driver asked for by name is not a
  // server that can be busy.
  ProbeRetries retries;
  if (!display) retries.tries = 1;
  return answer = ConnectWithRetries(connect, retries, [](int ms) { SDL_Delay(static_cast<Uint32>(ms)); });
#else
  return true;
#endif
}

const char* NoDisplayMessage() {
  return "no display to open a window on (no X server or Wayland compositor)";
}

}  // namespace engine
