#pragma once
// The trace of a run: one JSON object per line, {"frame": F, "time": T, "kind": K, ...},
// for everything a player would see or hear and everything that leaves the game.
// Tests read it from memory; the harness writes it to a file.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Trace lines keep their keys in the order they were written.
using TraceLine = nlohmann::ordered_json;

class Trace {
 public:
  // Writes every line to the file from now on; returns false when it cannot be opened.
  bool OpenFile(const std::string& path);
  // Keeps every line in memory (for tests).
  void KeepInMemory(bool keep) { keep_ = keep; }
  bool enabled() const { return file_ != nullptr || keep_; }

  void SetClock(int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }

  // Adds the frame, time and kind to the given fields and writes the line.
  void Emit(std::string_view kind, TraceLine fields = TraceLine::object());

  const std::vector<TraceLine>& lines() const { return lines_; }
  // The lines of one kind, in order.
  std::vector<TraceLine> Of(std::string_view kind) const;
  void Clear() { lines_.clear(); }

 private:
  std::unique_ptr<std::ofstream> file_;
  bool keep_ = false;
  int64_t frame_ = 0;
  double time_ = 0;
  std::vector<TraceLine> lines_;
};

}  // namespace engine
