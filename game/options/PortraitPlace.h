#pragma once
// Where an interface element goes on a screen held upright: its UiRect takes `position`
// (and `size`, unless that is 0 either way) while the screen is taller than wide, and
// what the level gave it otherwise. A panel laid out for landscape is so rearranged for a
// phone held upright, rather than shrunk until it cannot be read.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UiRect;
}

namespace game {

class PortraitPlace : public engine::Component {
 public:
  engine::Ref<engine::UiRect> rect;  // its own object's
  engine::Vec2 position{0};
  engine::Vec2 size{0};

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Place();

  engine::Vec2 landscapePosition_{0};
  engine::Vec2 landscapeSize_{0};
};

}  // namespace game
