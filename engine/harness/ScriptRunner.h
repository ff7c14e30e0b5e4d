#pragma once
// A script of a headless run: JSON lines, each applied at the start of its frame (frames
// count from 0, as Time::frameCount()), in the Input phase before anything samples input:
//
//   {"frame": 12, "axes": {"Joystick Move Y": 1}}
//   {"frame": 30, "press": "Use"}
//   {"frame": 50, "console": "call #save.SaveGameManager Save"}
//
// Every key but "frame" and "dt" names an action, dispatched to the handler registered for
// it, so that the runner depends on no input or interface layer. Keys of one line run in
// the order written; lines of one frame in file order. "dt" sets the step of its frame and
// of the frames after it, which the program reads before stepping (StepFor). A recorded
// session opens with {"session": {...}}, which the runner keeps for the program.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// The longest run, in frames: over six months of game time at 60 frames a second, longer
// than any test or bot plays, and small enough that "the frame after a script's last line"
// and the frame counter never overflow. Script lines name frames below it.
inline constexpr int64_t kMaxRunFrames = 1'000'000'000;

// Thrown by a handler that cannot carry out its line during the run; the runner logs it
// with the script line and goes on. Script text quoted in the message is escaped.
struct ScriptError : std::runtime_error {
  explicit ScriptError(const std::string& message);
};

class ScriptRunner : public WorldSystem {
 public:
  // Script lines land before input is sampled.
  static constexpr SystemOrder kOrder{Phase::Input, -1};
  using Apply = std::function<void(const nlohmann::json& value)>;
  // What is wrong with a value, or "" when it fits; run when the script is read.
  using Check = std::function<std::string(const nlohmann::json& value)>;

  explicit ScriptRunner(World& world);
  ~ScriptRunner() override;

  void On(const std::string& key, Apply apply, Check check = {});

  // Reads a script, replacing any read before. Handlers must be registered first: an
  // unknown key, a value its check refuses, a frame from kMaxRunFrames on or nesting
  // deeper than level files allow fails the whole script, and `error` names the file and
  // line ("run.jsonl:3: ..."), script text in it escaped.
  bool Load(std::string_view text, const std::string& file, std::string& error);
  // The last frame any line names; -1 for an empty script.
  int64_t lastFrame() const { return lines_.empty() ? -1 : lines_.back().frame; }
  // The step a "dt" line set for `frame` (the last one at or before it), else `fallback`.
  float StepFor(int64_t frame, float fallback) const;
  // The first line's "session" object, or null unless the script is a recorded session; and its line.
  const nlohmann::json* session() const { return session_.get(); }
  int sessionLine() const { return sessionLine_; }

  // An action that runs at the start of the next frame, after that frame's script lines:
  // a command typed in the window runs where a script's would.
  void Queue(const std::string& key, nlohmann::json value);

  void Run(Phase phase) override;

 private:
  struct Handler {
    Apply apply;
    Check check;
  };
  struct Line {
    int number;
    int64_t frame;
    std::vector<std::pair<std::string, nlohmann::json>> actions;
  };

  World& world_;
  std::map<std::string, Handler> handlers_;
  std::string file_;
  std::vector<Line> lines_;  // by frame, file order within a frame
  size_t next_ = 0;
  std::vector<std::pair<int64_t, float>> steps_;  // by frame, file order within a frame
  // Behind a pointer, so that this header needs only json's declarations.
  std::unique_ptr<nlohmann::json> session_;
  int sessionLine_ = 0;
  std::vector<std::pair<std::string, nlohmann::json>> queued_;
};

}  // namespace engine
