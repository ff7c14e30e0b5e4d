#include "engine/core/Log.h"

#include <iostream>
#include <map>
#include <mutex>

namespace engine::log {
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

void Write(Level level, std::string_view message) {
  auto& r = Registry();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(r.mutex);
    if (level >= r.stderrLevel) std::cerr << "[" << LevelName(level) << "] " << message << '\n';
    sinks = r.sinks;
  }
  for (auto& [handle, sink] : sinks) sink(level, message);
}

}  // namespace engine::log
