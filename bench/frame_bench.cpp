// How long the game's headless frame takes: the sandbox and the crypt with every system a play
// frame runs (and its phases, from the profiler), the sandbox with more stalkers, a large floor with
// more and more static boxes; and how long a level takes to load and the game to start.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchLevels.h"
#include "engine/harness/Harness.h"

namespace {

using bench::BenchWorld;

// Frames run before timing, so that the level has woken and the stalkers walk.
constexpr int kWarmFrames = 10;

// Frames to profile after timing: the profiler's clocks would weigh on the timed frames.
constexpr int kProfiledFrames = 60;

void Frame(benchmark::State& state, const bench::json& level) {
  BenchWorld w(level);
  w.Steps(kWarmFrames);
  for (auto _ : state) w.world->Step(1.0f / 60.0f);
  // The profiler's phases and component updates, as milliseconds per frame.
  engine::Profiler& profiler = w.world->profiler();
  profiler.Clear();
  profiler.SetEnabled(true);
  w.Steps(kProfiledFrames);
  for (const auto& [name, entry] : profiler.entries())
    if (name.starts_with("phase.")) state.counters["ms." + name] = entry.totalMs / kProfiledFrames;
}

void LevelLoad(benchmark::State& state) {
  BenchWorld w(bench::json{{"scene", "Empty"}, {"objects", bench::json::array()}});
  for (auto _ : state)
    w.world->scenes().LoadNow(
        engine::SceneEntry{"Sandbox", [](engine::Scene& s) { engine::LoadLevelFile(s, bench::kSandbox); }});
}

void HeadlessStartup(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("crypt-bench-start-" + std::to_string(getpid()));
  engine::log::SetStderrLevel(engine::log::Level::Error);
  for (auto _ : state) {
    engine::HarnessOptions options;
    options.levels = bench::kLevels;
    options.dataDir = dir;
    options.frames = 0;
    engine::Harness harness(options);
    if (auto failure = harness.Start()) state.SkipWithError(failure->message.c_str());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bench::json sandbox = bench::ReadJson(bench::kSandbox);
  benchmark::RegisterBenchmark("Frame/Sandbox", Frame, sandbox)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Frame/CryptLevel", Frame, bench::ReadJson(bench::kCryptLevel))
      ->Unit(benchmark::kMicrosecond);
  for (int stalkers : {1, 10, 100})
    benchmark::RegisterBenchmark(("Frame/Stalkers/" + std::to_string(stalkers)).c_str(), Frame,
                                 bench::SandboxWithStalkers(stalkers))
        ->Unit(benchmark::kMicrosecond);
  for (int boxes : {0, 500, 2000, 5000})
    benchmark::RegisterBenchmark(("Frame/Boxes/" + std::to_string(boxes)).c_str(), Frame, bench::FloorWithBoxes(boxes))
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Load/Sandbox", LevelLoad)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Startup/Headless", HeadlessStartup)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
