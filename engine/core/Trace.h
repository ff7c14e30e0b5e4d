#pragma once
// The trace of a run: one JSON object per line, {"frame": F, "time": T, "kind": K, ...},
// for everything a player would see or hear and everything that leaves the game.
// Tests read it from memory; the harness writes it to a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Trace lines keep their keys in the order they were written. Code that writes or reads
// their fields includes <nlohmann/json.hpp>; this header only names them.
using TraceLine = nlohmann::ordered_json;

class Trace {
 public:
  Trace();
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes every line to the file from now on, each as it comes; false, with the reason in
  // error(), when it cannot be opened.
  bool OpenFile(const std::string& path);
  // Ends the file. False when it could not be opened, a line could not be written (the
  // file then ends at the last whole line before it, and nothing more is written) or the
  // close failed; error() names the file and the cause.
  bool CloseFile();
  const std::string& error() const { return error_; }
  // Keeps every line in memory (for tests).
  void KeepInMemory(bool keep) { keep_ = keep; }
  bool enabled() const { return fd_ >= 0 || keep_; }

  void SetClock(int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }

  // Adds the frame, time and kind to the given fields (none for the first) and writes the
  // line.
  void Emit(std::string_view kind);
  void Emit(std::string_view kind, TraceLine fields);

  const std::vector<TraceLine>& lines() const { return lines_; }
  // The lines of one kind, in order.
  std::vector<TraceLine> Of(std::string_view kind) const;
  void Clear();

 private:
  void Write(const std::string& text);

  int fd_ = -1;
  std::string path_;
  // Bytes of whole lines in the file.
  size_t written_ = 0;
  std::string error_;
  bool keep_ = false;
  int64_t frame_ = 0;
  double time_ = 0;
  std::vector<TraceLine> lines_;
};

}  // namespace engine
