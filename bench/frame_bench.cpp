// How long the game's frame takes headless, and its heaviest queries: a frame of the
// sandbox crypt with the stalker patrolling, the navmesh build of that level, and the
// rays the player's probe and the stalker's eyes cast every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformWorld.h"

namespace {

const char* kSandbox = CRYPT_SOURCE_DIR "/levels/sandbox.json";

struct Sandbox {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "crypt-bench";
  std::unique_ptr<engine::World> world;

  Sandbox() {
    engine::log::SetStderrLevel(engine::log::Level::Error);
    engine::WorldConfig config;
    config.app.dataDir = dir;
    world = engine::MakeWorld(config);
    world->scenes().LoadNow(
        engine::SceneEntry{"Sandbox", [](engine::Scene& s) { engine::LoadLevelFile(s, kSandbox); }});
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60.0f);
  }
  ~Sandbox() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void Frame(benchmark::State& state) {
  Sandbox sandbox;
  for (auto _ : state) sandbox.world->Step(1.0f / 60.0f);
  state.SetLabel("one headless frame of the sandbox");
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

void NavmeshBuild(benchmark::State& state) {
  Sandbox sandbox;
  auto& nav = sandbox.world->Get<engine::Navigation>();
  for (auto _ : state) nav.Build(sandbox.world->activeScene());
}
BENCHMARK(NavmeshBuild)->Unit(benchmark::kMillisecond);

void Raycast(benchmark::State& state) {
  Sandbox sandbox;
  auto& physics = sandbox.world->Get<engine::Physics>();
  int hits = 0;
  for (auto _ : state) {
    const auto hit = physics.Raycast({-3, 1.6f, 0}, {1, 0, 0.2f}, 15.0f);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(Raycast);

}  // namespace

BENCHMARK_MAIN();
