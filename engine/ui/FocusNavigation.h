#pragma once
// Menus without a pointer: the arrow keys and the gamepad's d-pad move a focus among the
// buttons and sliders of the topmost shown Panel (the last in drawing order that holds
// any), so the heads-up buttons of play never take it. The first press only shows where
// the focus is; later ones move it to the nearest control that way, first among those
// within 45 degrees of it. Left and right step a focused slider by a twentieth of its
// range; Return or the gamepad's A clicks a focused button. The focus is drawn as the
// pointer's hover is.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Input;
class World;

class FocusNavigation {
 public:
  static constexpr float kSliderSteps = 20;

  void Run(World& world, const Input& input, const Vec2& screen);
  // The instance id of the focused control, 0 for none.
  uint64_t focused() const;

 private:
  Ref<Component> focused_;
};

}  // namespace engine
