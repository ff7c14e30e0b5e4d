#pragma once
// Feeds the window's SDL events to the input sources: keys and the mouse (relative mouse
// look while the window has the mouse), fingers, and game controllers, opened as they are
// plugged in. Esc lets the mouse go and a click takes it back; a menu on screen lets it go
// while it shows.
#include <SDL.h>

#include <map>

#include "engine/core/Math.h"

namespace engine {

class Input;

class WindowInput {
 public:
  explicit WindowInput(Input& input);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  void Handle(const SDL_Event& event);
  // Once a frame: takes or lets go of the mouse as the state says.
  void Update(bool interfaceWantsPointer, bool consoleOpen);
  // A finger has touched the screen, or the device is a touch screen.
  bool touchSeen() const { return touchSeen_; }

 private:
  void SetCaptured(bool captured);
  void HandleController(const SDL_Event& event);

  Input& input_;
  bool focused_ = true;
  bool released_ = false;  // by Esc, until a click
  bool captured_ = false;
  bool menuShown_ = false;
  bool pointerFree_ = false;  // the cursor is for the interface or the console now
  bool touchSeen_ = false;
  Vec2 mouse_{0};
  Vec2 left_{0}, right_{0};
  bool leftTrigger_ = false, rightTrigger_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
