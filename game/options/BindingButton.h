#pragma once
// A button of the options panel for one binding: clicked (its onClick calls "Listen"), it
// waits for the next key (or gamepad button, with `gamepad`) and binds it in place of the
// slot's first one, saving input.json. A key another control uses is refused and
// `message` says which; Escape (or the gamepad's Back) stops waiting and changes nothing.
// `label` reads "Use: E" ("Gamepad Use: A"), or "Use: press a key" while it waits.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class BindingButton : public engine::Component {
 public:
  // A button ("Use"), or a move axis ("Joystick Move Y") with `side` -1 or +1.
  std::string control;
  int side = 0;
  bool gamepad = false;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Text> message;

  void Listen();
  bool listening() const { return listening_; }

  void OnDisable() override;
  void Update() override;

 private:
  void Bind(const std::string& name);
  void Say(const std::string& text);
  bool listening_ = false;
  // The frame Listen was called in: what went down in it started the wait, and is not bound.
  int64_t listenedAt_ = 0;
};

}  // namespace game
