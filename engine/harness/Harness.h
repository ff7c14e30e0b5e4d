#pragma once
// A headless run of the game: fixed step, seeded, no window; a script of inputs and console
// commands by frame, and the trace written to a file. The `crypt --headless` command line
// and in-process tests both drive the game through it.
//
//   Harness harness(options);
//   harness.script().On("press", ...);        // wire what the harness does not know
//   if (auto failure = harness.Start()) return failure->exitCode;
//   harness.Run();
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/harness/Console.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/level/BuildList.h"

namespace engine {

struct HarnessOptions {
  // A build-list scene name or a level file; empty starts at build index 0.
  std::string scene;
  // Frames to run, up to kMaxRunFrames; without, the run lasts through the script's last line
  // (none without a script).
  std::optional<int64_t> frames;
  float dt = 1.0f / 60.0f;
  uint64_t seed = 1;
  std::filesystem::path script;
  std::filesystem::path trace;
  // Empty means the player's data folder.
  std::filesystem::path dataDir;
  // The folder of build.json and the levels it lists.
  std::filesystem::path levels = "levels";
  bool online = false;
  bool profile = false;
  // A windowed game opens links and plays sound; a headless run only traces them.
  bool headless = true;
};

struct HarnessFailure {
  int exitCode;  // 2: a bad option, script or trace path; 1: the levels do not load
  std::string message;
};

class Harness {
 public:
  // Makes the world with the script runner first among its systems, so that script lines
  // land before anything samples input, and wires "console" and "click".
  explicit Harness(HarnessOptions options);

  World& world() { return *world_; }
  ScriptRunner& script() { return world_->Get<ScriptRunner>(); }
  Console& console() { return world_->Get<Console>(); }

  // Reads the script, opens the trace, installs the build list and loads the first scene.
  std::optional<HarnessFailure> Start();
  // Steps to the frame limit or until the game quits; returns the frames run.
  int64_t Run();

 private:
  std::optional<HarnessFailure> LoadFirstScene(const std::vector<BuildListEntry>& list);

  HarnessOptions options_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
