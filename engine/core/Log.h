#pragma once
// The debug log: info, warning and error lines. Sinks receive every line; the default
// sink writes to stderr, the harness adds one that copies lines into the trace.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

std::string_view LevelName(Level level);

using Sink = std::function<void(Level, std::string_view)>;

// Returns a handle for RemoveSink.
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

}  // namespace engine::log
