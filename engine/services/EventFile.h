#pragma once
// A file of JSON lines that events are appended to, one line each. A write that fails (a
// full disk, a folder that cannot be written) costs only that line: the first failure is
// reported, later ones stay quiet until a write succeeds again, and the game goes on.
#include <filesystem>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Log;

class EventFile {
 public:
  EventFile(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {}

  bool Append(const nlohmann::ordered_json& line);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  Log& log_;
  bool failing_ = false;
};

// Whether a line could be appended to the file now: the test behind the analytics
// service's readiness check. Safe on any thread.
bool CanAppendTo(const std::filesystem::path& path);

}  // namespace engine
