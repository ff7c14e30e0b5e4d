// The game in a window, and screenshots rendered offscreen: the same harness set-up as a
// headless run (build list, first scene, script, trace), driven by the renderer's loop.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RunWindowed.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Nothing is loaded before we know a window can show it.
bool ReportNoDisplay() {
  if (DisplayAvailable()) return false;
  std::fprintf(stderr, "crypt: %s\n", NoDisplayMessage());
  std::fputs("crypt: without one, --autoplay --headless --scene Sandbox lets the bot play the sandbox, and\n"
             "--screenshot FILE --scene Sandbox draws it (crypt --help, docs/harness.md)\n",
             stderr);
  return true;
}

// The command line's tier, else the player's preference, else the renderer decides.
RenderQuality ChosenQuality(const CommandLine& cl, World& world) {
  if (cl.quality) return *cl.quality;
  const Preferences& prefs = world.Get<Preferences>();
  if (!prefs.HasKey(kRenderQualityKey)) return RenderQuality::Auto;
  const std::string text = prefs.GetString(kRenderQualityKey);
  if (const auto quality = ParseRenderQuality(text)) return *quality;
  log::Warning("the preference \"", kRenderQualityKey, "\" is \"", text,
               "\", not auto, low, medium or high: the quality is chosen for the renderer");
  return RenderQuality::Auto;
}

}  // namespace

int RunWindow(const CommandLine& cl) {
  if (ReportNoDisplay()) return 2;
  auto owned = std::make_unique<Harness>(cl.run);
  Harness& harness = *owned;
  if (cl.autoplay) InstallBot(harness, cl);
  if (auto code = StartOrFail(harness)) return *code;
  WindowOptions options;
  options.width = cl.width;
  options.height = cl.height;
  options.fullscreen = cl.fullscreen;
  options.touch = cl.touch;
  options.frames = cl.run.frames;
  options.quality = ChosenQuality(cl, harness.world());
  options.onConsoleCommand = [&harness](const std::string& line) { harness.EnterCommand(line); };
  int code = RunWindowed(harness.world(), options);
#if defined(__EMSCRIPTEN__)
  // The page runs the frames from now on (RunWindowed.h): the game lives as long as it,
  // and what a window does at its close (profile, recording) has no close to wait for.
  if (code == 0) {
    owned.release();
    return 0;
  }
#endif
  if (cl.run.profile) std::fputs(harness.world().profiler().Report().c_str(), stdout);
  return FinishOrFail(harness, code);
}

int RunScreenshot(const CommandLine& cl) {
  // Without a display the picture is drawn through SDL's offscreen driver (EGL on Mesa),
  // so screenshots work on servers and in CI as well. A display that is named but does not
  // answer is forgotten too: EGL would otherwise try to reach it and fail.
  if (!DisplayAvailable()) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  if (ReportNoDisplay()) return 2;
  Harness harness(cl.run);
  if (auto code = StartOrFail(harness)) return *code;
  ScreenshotOptions options;
  options.path = cl.screenshot;
  options.width = cl.width;
  options.height = cl.height;
  options.frames = static_cast<int>(cl.run.frames.value_or(1));
  options.dt = cl.run.dt;
  options.touch = cl.touch;
  options.quality = ChosenQuality(cl, harness.world());
  return FinishOrFail(harness, RenderScreenshot(harness.world(), options));
}

}  // namespace engine
