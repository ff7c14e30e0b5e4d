#pragma once
// A test component for scripted runs: operations to call and click, fields to set and dump.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Counter : public Component {
 public:
  int count = 0;
  int clicks = 0;
  float speed = 1;
  Vec3 offset{0};
  std::string label;

  void Add(int n) { count += n; }
  void Click() { ++clicks; }
  // Logs a seeded random draw, so that traces show whether runs repeat.
  void Roll();
};

}  // namespace engine
