#pragma once
// The debug log: info, warning and error lines.
//
// Each World has its own Log (world.log()): its sinks (the world's trace, the console
// overlay) see only that world's lines, and its report-once memory goes with it. Every
// line then reaches the process log below: stderr and the process-wide observers (tests
// that collect what was reported). Code with no World at hand writes to the process log
// directly with log::Info, log::Warning and log::Error.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Object;

namespace log {

enum class Level { Info, Warning, Error };

std::string_view LevelName(Level level);

using Sink = std::function<void(Level, std::string_view)>;

// Process-wide observers of every line; returns a handle for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int handle);

// Lines below this level are not written to stderr (sinks still see them).
void SetStderrLevel(Level level);

void Write(Level level, std::string_view message);

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args> void Info(const Args&... args) { Write(Level::Info, Concat(args...)); }
template <class... Args> void Warning(const Args&... args) { Write(Level::Warning, Concat(args...)); }
template <class... Args> void Error(const Args&... args) { Write(Level::Error, Concat(args...)); }

}  // namespace log

class Log {
 public:
  Log() = default;
  // The log of code that belongs to no world: stderr and the process's observers only.
  static Log& Process();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Returns a handle for RemoveSink.
  int AddSink(log::Sink sink);
  void RemoveSink(int handle);

  void Write(log::Level level, std::string_view message);

  template <class... Args> void Info(const Args&... args) { Write(log::Level::Info, log::Concat(args...)); }
  template <class... Args> void Warning(const Args&... args) { Write(log::Level::Warning, log::Concat(args...)); }
  template <class... Args> void Error(const Args&... args) { Write(log::Level::Error, log::Concat(args...)); }

  // Code that meets a level-data fault every frame reports it once: the first time `key`
  // comes up for `about` (an object or component; null for the world as a whole).
  bool FirstTime(const Object* about, std::string_view key);
  template <class... Args> void ErrorOnce(const Object* about, std::string_view key, const Args&... args) {
    if (FirstTime(about, key)) Error(args...);
  }

 private:
  std::mutex mutex_;
  std::map<int, log::Sink> sinks_;
  int next_ = 1;
  // Instance ids are the world's own and never reused, so they key faults safely.
  std::set<std::pair<uint64_t, std::string>, std::less<>> said_;
};

}  // namespace engine
