#include "engine/core/Log.h"

#include <iostream>

#include "engine/core/Object.h"
#include "engine/core/Printable.h"

namespace engine {
namespace log {
namespace {

struct Sinks {
  std::mutex mutex;
  std::map<int, Sink> sinks;
  int next = 1;
  Level stderrLevel = Level::Info;
};

Sinks& Registry() {
  static Sinks sinks;
  return sinks;
}

void WriteEscaped(Level level, std::string_view line) {
  auto& r = Registry();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(r.mutex);
    if (level >= r.stderrLevel) std::cerr << "[" << LevelName(level) << "] " << line << '\n';
    sinks = r.sinks;
  }
  for (auto& [handle, sink] : sinks) sink(level, line);
}

}  // namespace

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

int AddSink(Sink sink) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  r.sinks.emplace(r.next, std::move(sink));
  return r.next++;
}

void RemoveSink(int handle) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  r.sinks.erase(handle);
}

void SetStderrLevel(Level level) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  r.stderrLevel = level;
}

// Log lines quote level, save, script and settings text: escaped here, once for every
// caller, no file can drive the terminal or the console overlay. Escaping is idempotent,
// so text a caller escaped already reads the same.
void Write(Level level, std::string_view message) { WriteEscaped(level, Printable(message)); }

}  // namespace log

Log& Log::Process() {
  static Log process;
  return process;
}

int Log::AddSink(log::Sink sink) {
  std::lock_guard lock(mutex_);
  sinks_.emplace(next_, std::move(sink));
  return next_++;
}

void Log::RemoveSink(int handle) {
  std::lock_guard lock(mutex_);
  sinks_.erase(handle);
}

void Log::Write(log::Level level, std::string_view message) {
  const std::string line = Printable(message);
  std::map<int, log::Sink> sinks;
  {
    std::lock_guard lock(mutex_);
    sinks = sinks_;
  }
  // A sink may log in turn (the trace never does, but an overlay might); it runs unlocked.
  for (auto& [handle, sink] : sinks) sink(level, line);
  log::WriteEscaped(level, line);
}

bool Log::FirstTime(const Object* about, std::string_view key) {
  std::lock_guard lock(mutex_);
  // Checking and recording are one emplace, so two threads cannot both be told they are first.
  // Null is filed under id 0.
  return said_.emplace(about ? about->InstanceId() : 0, std::string(key)).second;
}

}  // namespace engine
