/*
 * Turns SDL events into calls on the keyboard and mouse, touch and gamepad sources of one Input.
 * Handle sorts each event by type, passes what it doesn't know to HandleController, and notes
 * focus, Esc and clicks in flags. Those flags do not move the mouse by themselves: Update combines
 * them with the menu and console state and switches SDL's relative mode through SetCaptured. An
 * Esc or a click therefore takes effect on the mouse at the next Update.
 */
#include "engine/render/WindowInput.h"

#include <string>

#include "engine/input/Input.h"

namespace engine {

namespace {

const char* ControllerButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Left Stick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Right Stick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Left Shoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Right Shoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPad Right";
    default: return nullptr;
  }
}

// Other buttons give nullptr, and Handle then drops both their press and their release.
const char* MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Mouse Left";
    case SDL_BUTTON_RIGHT: return "Mouse Right";
    case SDL_BUTTON_MIDDLE: return "Mouse Middle";
    default: return nullptr;
  }
}

float Axis(Sint16 value) { return static_cast<float>(value) / 32767.0f; }

bool HasTouchScreen() {
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
  return false;
}

}  // namespace

WindowInput::WindowInput(Input& input) : input_(input) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  touchSeen_ = HasTouchScreen();
}

WindowInput::~WindowInput() {
  // The mouse is let go and the controllers are closed while SDL's controller subsystem is still
  // up.
  SetCaptured(false);
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowInput::SetCaptured(bool captured) {
  // Update asks on each call, so SDL is bothered only on a change.
  if (captured == captured_) return;
  captured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void WindowInput::Update(bool interfaceWantsPointer, bool consoleOpen) {
  // A menu coming up frees the mouse; going away takes it back.
  if (interfaceWantsPointer != menuShown_) {
    menuShown_ = interfaceWantsPointer;
    // Only the change from shown to hidden clears the Esc release, so an Esc pressed in a menu
    // doesn't keep the mouse free after it, while an Esc during play holds until a click or the
    // next menu closing.
    if (!menuShown_) released_ = false;
  }
  pointerFree_ = menuShown_ || consoleOpen;
  SetCaptured(focused_ && !released_ && !pointerFree_);
}

void WindowInput::Handle(const SDL_Event& event) {
  KeyboardMouseSource& keys = input_.keyboardMouse();
  TouchSource& touch = input_.touch();
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        // Key-up events may never arrive while another window has the focus, so everything held is
        // let go now.
        keys.ReleaseAll();
        touch.CancelAll();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) released_ = true;
      // Auto-repeat is skipped, so a held key gives one press. Scancodes stand for a key's
      // position, whatever the layout.
      if (!event.key.repeat) keys.KeyDown(SDL_GetScancodeName(event.key.keysym.scancode));
      break;
    case SDL_KEYUP: keys.KeyUp(SDL_GetScancodeName(event.key.keysym.scancode)); break;
    case SDL_MOUSEMOTION:
      // Fingers also come as mouse events; the touch source has them already.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // While captured, the stored position stays where it was and only relative motion is
      // reported; otherwise the position moves and the motion is zero.
      if (!captured_) mouse_ = Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      keys.MouseMoved(mouse_, captured_ ? Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel))
                                        : Vec2(0));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const char* name = MouseButtonName(event.button.button);
      if (!name) break;
      if (event.type == SDL_MOUSEBUTTONUP) {
        keys.KeyUp(name);
        break;
      }
      if (!captured_) mouse_ = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // A click in the game (not on a menu) takes the mouse back.
      if (!captured_ && !pointerFree_) released_ = false;
      // The click that takes the mouse back is passed on as a press too.
      keys.KeyDown(name);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      touchSeen_ = true;
      const int finger = static_cast<int>(event.tfinger.fingerId);
      // SDL gives finger positions as fractions of the window, from 0 to 1.
      const Vec2 at = touch.ToPixels({event.tfinger.x, event.tfinger.y});
      if (event.type == SDL_FINGERDOWN) touch.TouchDown(finger, at);
      else if (event.type == SDL_FINGERMOTION) touch.TouchMove(finger, at);
      else touch.TouchUp(finger, at);
      break;
    }
    default: HandleController(event); break;
  }
}

void WindowInput::HandleController(const SDL_Event& event) {
  GamepadSource& pad = input_.gamepad();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but a removal carries the instance id, so the map is keyed
      // by the latter.
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // All controllers feed one gamepad source, so removing one resets it for the others too;
        // zeroing the stored sticks keeps the next axis event from sending an old deflection.
        pad.Reset();
        left_ = right_ = Vec2(0);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's sticks grow downwards; the source wants +y pushed away from the player.
      const float v = Axis(event.caxis.value);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: left_.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: left_.y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: right_.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: right_.y = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
          const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
          bool& held = left ? leftTrigger_ : rightTrigger_;
          // Raw 16384 / 32767 is just over 0.5 and presses, 16383 falls just short and releases;
          // comparing with the held state keeps further travel from repeating the press.
          if ((v > 0.5f) != held) {
            held = v > 0.5f;
            const char* name = left ? "Left Trigger" : "Right Trigger";
            held ? pad.ButtonDown(name) : pad.ButtonUp(name);
          }
          return;
        }
        default: return;
      }
      // An event changes one axis, so the stored vector supplies the other.
      pad.SetStick(GamepadStick::Left, left_);
      pad.SetStick(GamepadStick::Right, right_);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = ControllerButtonName(event.cbutton.button))
        event.type == SDL_CONTROLLERBUTTONDOWN ? pad.ButtonDown(name) : pad.ButtonUp(name);
      break;
    default: break;
  }
}

}  // namespace engine
