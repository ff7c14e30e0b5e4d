#pragma once
// A headless run of the game: fixed step, seeded, no window; a script of inputs and console
// commands by frame, and the trace written to a file. The `crypt --headless` command line
// and in-process tests both drive the game through it.
//
//   Harness harness(options);
//   harness.script().On("press", ...);        // wire what the harness does not know
//   if (auto failure = harness.Start()) return failure->exitCode;
//   harness.Run();
//
// A script that opens with a recorded session's "session" line starts the run as that
// session started: its seed, first scene, reachability and preferences.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/harness/Console.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/harness/SessionRecorder.h"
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
  // Hold the data folder against a second game (AppConfig::lockDataDir): the crypt command
  // does; in-process runs of tests do not.
  bool lockDataDir = false;
  // Write the session played as a script to this file (SessionRecorder.h).
  std::filesystem::path record;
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
  // Steps to the frame limit or until the game quits, each frame by the script's step
  // where it gives one; returns the frames run.
  int64_t Run();
  // The same loop, which also ends when `stop` answers true (asked before each frame) and,
  // without a frame limit of the options, runs up to `framesWithoutLimit` (for Run, just
  // past the script's last line).
  int64_t RunUntil(const std::function<bool()>& stop, int64_t framesWithoutLimit);

  // A command typed in the window's console. One whose shape is wrong is refused at once
  // (on the process log, so that it leaves no trace the replay would lack); the others run
  // at the start of the next frame, where a script's console lines run, and are recorded.
  void EnterCommand(const std::string& command);
  // Writes the recording out (nothing to do without one); the reason when it cannot.
  std::optional<std::string> FinishRecording();
  // Ends the trace file (nothing to do without one); the reason when any of it could not
  // be written, so that a run on a full disk does not pass for a good one.
  std::optional<std::string> FinishTrace();

 private:
  std::optional<HarnessFailure> ApplySession();
  std::optional<HarnessFailure> LoadFirstScene(const std::vector<BuildListEntry>& list);

  HarnessOptions options_;
  std::unique_ptr<World> world_;
  // Declared after the world, whose input it listens to, so that it goes first.
  std::unique_ptr<SessionRecorder> recorder_;
  // The first scene as the command line or the build list named it.
  std::string firstScene_;
};

}  // namespace engine
