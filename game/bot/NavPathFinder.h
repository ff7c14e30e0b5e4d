#pragma once
// PathFinder on the scene's navmesh, through the same filter the stalker walks with, so
// that a doorway held shut by padlocks cuts the route as it cuts the stalker's; the view
// between two points is a ray against the scene's solid colliders.
#include "game/bot/PathFinder.h"

namespace engine {
class Navigation;
class Physics;
}

namespace game::bot {

class NavPathFinder : public PathFinder {
 public:
  NavPathFinder(const engine::Navigation& nav, engine::Physics& physics) : nav_(nav), physics_(physics) {}
  Route Find(const engine::Vec3& from, const engine::Vec3& to) const override;
  bool Open(const engine::Vec3& from, const engine::Vec3& to) const override;

 private:
  const engine::Navigation& nav_;
  engine::Physics& physics_;
};

}  // namespace game::bot
