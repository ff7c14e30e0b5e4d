#pragma once
// Keeps its object (the menu's camera) circling a target at a fixed distance and height,
// looking at it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class AutoCameraOrbit : public engine::Component {
 public:
  // Circled and looked at; without one the object stays where it is.
  engine::Ref<engine::Transform> target;
  // Horizontal radius of the circle.
  float distance = 2;
  // Above the target.
  float height = 2;
  // Degrees per second.
  float orbitSpeed = 30;
  // Degrees; the update keeps it below 360.
  float angle = 0;

  void Update() override;
};

}  // namespace game
