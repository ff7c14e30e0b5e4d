// How long a drawn frame takes at 1280x720: the sandbox on each quality tier, the crypt on two; the
// world's step and the whole picture (shadow map, scene, interface), waited for until the
// GL driver has finished it. Without a display it draws through SDL's offscreen driver,
// as screenshots do. Wall-clock time, since a software renderer shades on threads of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/PlatformWorld.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Window.h"

namespace {

const char* kSandbox = CRYPT_SOURCE_DIR "/levels/sandbox.json";
const char* kCryptLevel = CRYPT_SOURCE_DIR "/levels/crypt_level.json";
constexpr int kWidth = 1280, kHeight = 720;

void Render(benchmark::State& state, engine::RenderQuality quality, const char* level) {
  engine::log::SetStderrLevel(engine::log::Level::Error);
  if (!engine::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "crypt-render-bench";
  {
    engine::WorldConfig config;
    config.app.dataDir = dir;
    std::unique_ptr<engine::World> made = engine::MakeWorld(config);
    engine::World& world = *made;
    world.scenes().LoadNow(engine::SceneEntry{"Bench", [level](engine::Scene& s) { engine::LoadLevelFile(s, level); }});

    engine::WindowSpec request;
    request.width = kWidth;
    request.height = kHeight;
    request.hidden = true;
    request.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(request, error);
    engine::FramePresenter presenter;
    if (!window || !presenter.Init(*window, quality, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::FrameTarget picture(window->gl());
    if (!picture.Resize(kWidth, kHeight, 0)) {
      state.SkipWithError("no framebuffer");
      return;
    }
    const engine::Vec2 screen(kWidth, kHeight);
    auto frame = [&] {
      presenter.PrepareStep(world, screen);
      world.Step(1.0f / 60.0f);
      presenter.Draw(world, kWidth, kHeight, picture.framebuffer(), false, nullptr);
      window->gl().Finish();
    };
    // Past the first frames, whose shaders the driver compiles as they are first drawn.
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state) frame();
    state.SetLabel(presenter.description());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  using engine::RenderQuality;
  for (RenderQuality q : {RenderQuality::Auto, RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    const std::string name = "Render/" + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                             "/tier:" + engine::RenderQualityName(q);
    benchmark::RegisterBenchmark(name.c_str(), Render, q, kSandbox)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::High}) {
    const std::string name = "Render/" + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                             "/crypt/tier:" + engine::RenderQualityName(q);
    benchmark::RegisterBenchmark(name.c_str(), Render, q, kCryptLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
