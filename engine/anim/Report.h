#pragma once
// How the animation components speak: an object's label in trace lines and messages, and
// level-data faults reported once rather than every frame.
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The object's level id, or its name when it has none.
inline const std::string& ObjectLabel(const GameObject& obj) {
  return obj.levelId().empty() ? obj.name() : obj.levelId();
}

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
