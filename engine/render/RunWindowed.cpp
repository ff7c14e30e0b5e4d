#include "engine/render/RunWindowed.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/render/ConsoleOverlay.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"

namespace engine {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;

#if !defined(__EMSCRIPTEN__)
// Waits out what is left of the frame. With vsync the swap already waits for the screen,
// so the wait is needed only when the screen refreshes faster than the target.
void Pace(uint64_t frameStart, int targetFps, bool vsync, int refreshHz) {
  if (targetFps <= 0 || (vsync && refreshHz > 0 && refreshHz <= targetFps + 1)) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double budget = 1.0 / targetFps;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
  // SDL_Delay may oversleep by a millisecond; the last one is left to the next frame.
  const double wait = budget - spent - 0.001;
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
}
#endif

// The touch controls are sized in millimetres: the display's density in window points.
float PointsPerMm(SDL_Window* window, int pointsW, int pixelsW) {
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0 || dpi <= 0 || pixelsW <= 0)
    return 0;
  return dpi / 25.4f * static_cast<float>(pointsW) / static_cast<float>(pixelsW);
}

#if !defined(__EMSCRIPTEN__)
int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}
#endif

// Everything a frame needs, on the heap: in the browser the frames run from the page's
// animation callback, after the call that set them up has returned.
struct WindowLoop {
  WindowLoop(World& w, const WindowOptions& o, std::unique_ptr<Window> win)
      : world(w), options(o), window(std::move(win)), console(options.onConsoleCommand), input(w.Get<Input>()) {}

  // One frame; false once the window is closed (after drawing this one) or the game quits.
  bool Frame();

  World& world;
  const WindowOptions options;
  std::unique_ptr<Window> window;
  FramePresenter presenter;
  ConsoleOverlay console;
  WindowInput input;
  uint64_t frameStart = 0;
  double frequency = 1;
  float dt = 0;
  int64_t framesRun = 0;
};

bool WindowLoop::Frame() {
  if (world.Get<AppServices>().QuitRequested()) return false;
  if (options.frames && framesRun >= *options.frames) return false;
  ++framesRun;
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      const SDL_Scancode key = event.key.keysym.scancode;
      if (key == SDL_SCANCODE_F11) {
        window->SetFullscreen(!window->fullscreen());
        continue;
      }
      if (key == SDL_SCANCODE_F3) {
        console.ToggleFrameStats();
        continue;
      }
      if (key == SDL_SCANCODE_GRAVE) {
        console.Toggle();
        continue;
      }
      if (key == SDL_SCANCODE_ESCAPE && console.open()) {
        console.Toggle();
        continue;
      }
    }
    // The key that opens the console would otherwise also be typed into it.
    if (event.type == SDL_TEXTINPUT && std::strcmp(event.text.text, "`") == 0) continue;
    if (!presenter.imgui().ProcessEvent(event)) input.Handle(event);
  }
  input.Update(InterfaceWantsPointer(world), console.open());

  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  window->Size(pointsW, pointsH);
  window->DrawableSize(pixelsW, pixelsH);
  presenter.PrepareStep(world, Vec2(static_cast<float>(std::max(pointsW, 1)), static_cast<float>(std::max(pointsH, 1))));
  world.Get<Input>().touch().SetUnitsPerMm(PointsPerMm(window->sdl(), pointsW, pixelsW));
  world.Step(dt);
  presenter.Draw(world, pixelsW, pixelsH, 0, options.touch || input.touchSeen(), &console);
  window->Swap();
  const uint64_t worked = SDL_GetPerformanceCounter();

#if !defined(__EMSCRIPTEN__)
  Pace(frameStart, world.time().targetFrameRate(), window->vsync(), RefreshRate(window->sdl()));
#endif
  const uint64_t now = SDL_GetPerformanceCounter();
  const double interval = static_cast<double>(now - frameStart) / frequency;
  console.stats().Record(interval, static_cast<double>(worked - frameStart) / frequency);
  dt = std::min(static_cast<float>(interval), kMaxFrameSeconds);
  frameStart = now;
  return !quit;
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "crypt: %s\n", NoDisplayMessage());
    return 2;
  }
  WindowSpec request;
  request.title = options.title;
  request.width = options.width;
  request.height = options.height;
  request.fullscreen = options.fullscreen;
  request.vsync = options.vsync;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(request, error);
  if (!window) {
    log::Error("cannot open the game's window: ", error);
    return 1;
  }
  auto loop = std::make_unique<WindowLoop>(world, options, std::move(window));
  if (!loop->presenter.Init(*loop->window, options.quality, error)) {
    log::Error("cannot open the game's window: ", error);
    return 1;
  }
  world.Get<Audio>().UseOpenAL();
  loop->console.SetRendererInfo(loop->presenter.description());
  loop->frameStart = SDL_GetPerformanceCounter();
  loop->frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  loop->dt = 1.0f / static_cast<float>(std::max(world.time().targetFrameRate(), 1));
#if defined(__EMSCRIPTEN__)
  // The browser paces the frames to the screen; the page keeps the loop until it closes.
  emscripten_set_main_loop_arg(
      [](void* state) {
        if (static_cast<WindowLoop*>(state)->Frame()) return;
        emscripten_cancel_main_loop();
        // The page says the game has ended (web/page/index.html).
        emscripten_force_exit(0);
      },
      loop.release(), 0, false);
#else
  while (loop->Frame()) continue;
#endif
  return 0;
}

}  // namespace engine
