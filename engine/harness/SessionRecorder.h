#pragma once
// A played session written as a harness script: how it started (seed, first scene,
// reachability, preferences), then frame by frame the step, the commands typed in the
// console, and the named axes and buttons, pointer, device keys and screen size the game
// read. Replayed headless through the same harness, it writes the session's trace again.
//
//   auto recorder = SessionRecorder::Open("session.jsonl", error);   // before the window
//   recorder->Begin(world, start);   // hears every input sample from here on
//   recorder->Console("call #key SetActive false");   // typed: runs next frame
//   recorder->Finish(error);
//
// The script grows in FILE.partial beside FILE, written out every few seconds of play, so
// a crash keeps all but the last of it; Finish renames it to FILE.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
struct InputFrame;

struct SessionStart {
  uint64_t seed = 1;
  // A build-list scene name or a level file; empty for build index 0.
  std::string scene;
  bool online = false;
  // The preference store as it stood before the first scene woke (Preferences::Text).
  std::string preferences;
};

class SessionRecorder {
 public:
  // Frames between writes of the script to disk: a few seconds of play.
  static constexpr int64_t kFramesPerWrite = 300;

  // Creates FILE.partial; nullptr, with the reason, when FILE's folder is missing, FILE
  // exists and is not a regular file (a device, a FIFO, a link, a folder: the rename at
  // the end would replace it), or the file cannot be written there.
  static std::unique_ptr<SessionRecorder> Open(const std::filesystem::path& file, std::string& error);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Writes the session line and hears every input sample of `world` until Finish.
  void Begin(World& world, const SessionStart& start);
  // A command that runs at the start of the next frame; kept with that frame's line.
  void Console(const std::string& command);
  // Writes what is left and renames the script to FILE; false, with the reason, when it
  // cannot or FILE has meanwhile become something other than a regular file (the script
  // is then left as FILE.partial).
  bool Finish(std::string& error);
  // Nothing was played: the partial script is removed.
  void Abandon();

  const std::filesystem::path& file() const { return file_; }

 private:
  SessionRecorder(std::filesystem::path file, std::filesystem::path partial, int fd);
  void Sample(const InputFrame& frame);
  void Append(const std::string& line);
  // Writes the buffered text; false (the rest kept for the next try) when the disk refuses.
  bool Write(std::string& error);
  void Stop();

  std::filesystem::path file_;
  std::filesystem::path partial_;
  int fd_;
  std::string buffer_;
  std::string writeError_;
  World* world_ = nullptr;
  std::vector<std::string> commands_;

  // What the script has told the replay so far, to write only what changes.
  int64_t lastFrame_ = -1;
  int64_t lastLineFrame_ = -1;
  int64_t lastWrite_ = 0;
  std::optional<float> dt_;
  std::map<std::string, float> axes_;
  std::set<std::string> held_;
  Vec2 pointer_{0};
  bool pointerHeld_ = false;
  Vec2 screen_{0};
};

}  // namespace engine
