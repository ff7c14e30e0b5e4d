#pragma once
// The generic interactable: using its object runs the calls the level set up
// (hiding in a bed, sliding a puzzle block, a camera shake).
#include "engine/core/Component.h"
#include "engine/reflect/Event.h"

namespace game {

class InteractCallEvent : public engine::Component {
 public:
  engine::Event interactEvent;

  void InteractCall() { interactEvent.Invoke(); }
};

}  // namespace game
