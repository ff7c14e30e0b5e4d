#pragma once
// The options panel's own buttons: opening it from another panel (the pause panel, the
// main menu) and going back there, and putting the bindings back to the defaults.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class OptionsMenu : public engine::Component {
 public:
  // The panel to show; the one it was opened from, hidden meanwhile and shown on Close.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> returnTo;
  // Where the bindings' reset says so.
  engine::Ref<engine::Text> message;

  void Open();
  void Close();
  // The default keys and buttons, saved over input.json.
  void ResetBindings();
};

}  // namespace game
