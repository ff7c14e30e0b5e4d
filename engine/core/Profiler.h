#pragma once
// Where the frame's time goes: per phase of the frame and per component type's updates.
// `dump profile` in the console, `--profile` on the command line and the benchmarks read it.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Profiler {
 public:
  struct Entry {
    double totalMs = 0;
    int64_t calls = 0;
  };

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  void Add(std::string_view name, double ms) {
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    it->second.totalMs += ms;
    ++it->second.calls;
  }
  const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // One line per entry: name, total, calls and mean, sorted by name.
  std::string Report() const;

 private:
  bool enabled_ = false;
  std::map<std::string, Entry, std::less<>> entries_;
};

// Times a scope into the profiler when it is enabled.
class ProfileScope {
 public:
  // `name` must outlive the scope (phase names and registered type names do).
  ProfileScope(Profiler& profiler, std::string_view name)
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
  std::string_view name_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
