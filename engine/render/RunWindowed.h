#pragma once
// The game in a window: the app's entry point for everything that is not headless.
//
//   WindowOptions options;
//   options.onConsoleCommand = [&](const std::string& line) { console.Execute(line); };
//   return RunWindowed(world, options);
//
// Each frame polls the window's events into the input sources, steps the world by the
// real frame time (at most 0.1 s), draws the scene from the active camera and the
// interface over it, and waits out the rest of the frame at the world's target frame
// rate. F11 toggles fullscreen, ` the console, F3 the frame-rate readout, Esc lets the
// mouse go (a click takes it back). Sound switches to OpenAL when the window opens. Returns when the window is
// closed, its frames have run or the game quits; in the browser it hands the frames to the page and returns at
// once, so the world must outlive the call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/RenderQuality.h"

namespace engine {

class World;

struct WindowOptions {
  std::string title = "Crypt";
  // Window points.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Draw the touch controls even when no touch screen has been seen.
  bool touch = false;
  RenderQuality quality = RenderQuality::Auto;
  // Each line entered in the console overlay.
  std::function<void(const std::string&)> onConsoleCommand;
  // The window closes after this many frames, as a headless run stops (none: when the
  // player closes it).
  std::optional<int64_t> frames;
};

// The process exit code: 0 when the game ends, 2 with one line on stderr when there is no
// display, 1 with an error logged when the window or OpenGL cannot be set up.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace engine
