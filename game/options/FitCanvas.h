#pragma once
// Keeps a Canvas's whole reference rectangle on screen: `landscape` on a wide screen,
// `portrait` on a tall one, scaled by the smaller of the two screen ratios so that a
// panel laid out within that rectangle is never cut off, however long or square the
// screen. (A Canvas's own width-height blend lets a 19.5:9 phone crop a 16:9 layout.)
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
}

namespace game {

class FitCanvas : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;  // its own object's
  engine::Vec2 landscape{1280, 720};
  engine::Vec2 portrait{720, 1280};

  void Update() override;
};

}  // namespace game
