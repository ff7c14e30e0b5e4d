#pragma once
// A doorway on the navmesh: a box (center and size in the object's own space) whose floor
// is built into polygons of its own, so that the passage can be shut. While `closed`,
// agents route around it or stop before it, and a point beyond it is unreachable; opening
// it lets them through again. Agents with a path plan again whenever a doorway changes.
//
// The game keeps `closed` true while the door is held shut by padlocks; a door that is
// merely shut or locked with a key stays passable, because the stalker opens it as it comes.
// The box must reach down to the floor of the opening.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavDoorway : public Component {
 public:
  Vec3 center{0, 1, 0};
  Vec3 size{1, 2, 1};

  bool closed() const { return closed_; }
  void SetClosed(bool closed);

 private:
  bool closed_ = false;
};

}  // namespace engine
