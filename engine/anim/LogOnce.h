#pragma once
// Level-data faults of the animation components, reported once rather than every frame.
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

class LogOnce {
 public:
  // Logs the message the first time `key` comes up, and never again.
  template <class... Args>
  void Error(const std::string& key, const Args&... args) {
    if (said_.insert(key).second) log::Error(args...);
  }

 private:
  std::set<std::string> said_;
};

}  // namespace engine
