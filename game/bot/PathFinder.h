#pragma once
// What the bot can work out from the level's lie of the land: routes over the navmesh
// (the corners of the shortest walk from one point to another, and whether it reaches the
// end or stops where a closed doorway or a gap cuts it), and whether walls stand between
// two points, as a player judges whether a spot is out of the stalker's sight.
#include <vector>

#include "engine/core/Math.h"

namespace game::bot {

struct Route {
  std::vector<engine::Vec3> corners;  // after the start, ending at the last point reached
  bool complete = false;
};

class PathFinder {
 public:
  virtual ~PathFinder() = default;
  virtual Route Find(const engine::Vec3& from, const engine::Vec3& to) const = 0;
  virtual bool Open(const engine::Vec3& from, const engine::Vec3& to) const = 0;
};

}  // namespace game::bot
