#pragma once
// Where the frame's time goes: per phase of the frame and per component type's updates.
// `dump profile` in the console, `--profile` on the command line and the benchmarks read it.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class Profiler {
 public:
  struct Entry {
    double totalMs = 0;
    int64_t calls = 0;
  };

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  void Add(const std::string& name, double ms) {
    auto& e = entries_[name];
    e.totalMs += ms;
    ++e.calls;
  }
  const std::map<std::string, Entry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // One line per entry: name, total, calls and mean, sorted by name.
  std::string Report() const;

 private:
  bool enabled_ = false;
  std::map<std::string, Entry> entries_;
};

// Times a scope into the profiler when it is enabled.
class ProfileScope {
 public:
  ProfileScope(Profiler& profiler, const std::string& name)
      : profiler_(profiler.enabled() ? &profiler : nullptr), name_(name) {
    if (profiler_) start_ = std::chrono::steady_clock::now();
  }
  ~ProfileScope() {
    if (profiler_)
      profiler_->Add(name_, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
  }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  Profiler* profiler_;
  const std::string& name_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
