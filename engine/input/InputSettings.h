#pragma once
// Bindings, look sensitivity and invert-Y: what input.json in the data folder sets.
// A default-constructed InputSettings holds the default controls (docs/controls.md).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Rect.h"

namespace engine {

// The keys that push an axis towards -1 and towards +1.
struct KeyAxis {
  std::vector<std::string> negative;
  std::vector<std::string> positive;
};

struct KeyboardMouseSettings {
  // Look units per pixel of mouse motion (the look axes are rates: pixels per second times this).
  float sensitivity = 0.002f;
  std::map<std::string, KeyAxis> axes{
      {"Joystick Move X", {{"A", "Left"}, {"D", "Right"}}},
      {"Joystick Move Y", {{"S", "Down"}, {"W", "Up"}}},
  };
  std::map<std::string, std::vector<std::string>> buttons{
      {"Crouch", {"Left Ctrl", "C"}}, {"Jump", {"Space", "G"}}, {"Use", {"E"}}, {"Unhide", {"Q"}}};
};

struct GamepadSettings {
  // Look units per second with the right stick fully over.
  float sensitivity = 1.5f;
  // Stick deflections shorter than this read as rest; beyond it the range is rescaled to 0..1.
  float deadZone = 0.2f;
  std::map<std::string, std::vector<std::string>> buttons{
      {"Use", {"A"}}, {"Unhide", {"B"}}, {"Crouch", {"X"}}, {"Jump", {"Y"}}};
};

struct TouchSettings {
  // Look units per pixel dragged on the right half of the screen.
  float sensitivity = 0.003f;
  // Pixels of drag from the touch-down point that push the virtual stick fully over; 0
  // sizes it for the screen (12 mm).
  float stickRadius = 0;
  // On-screen buttons placed by hand, in fractions of the screen (x, y, width, height from
  // the top-left). Those not named here are laid out for the screen (TouchLayout.h).
  std::map<std::string, Rect> buttons;
};

struct InputSettings {
  // Flips every look source's vertical axis.
  bool invertY = false;
  KeyboardMouseSettings keyboardMouse;
  GamepadSettings gamepad;
  TouchSettings touch;
};

// Reads the content of input.json over the defaults: sections and controls the file does
// not name keep their defaults. Throws FieldError naming the fault (malformed values,
// wrong types, unknown controls or keys); keys it does not know go to `unknownKeys`.
InputSettings ParseInputSettings(const nlohmann::json& file, std::vector<std::string>& unknownKeys);
// The whole of `settings` in the file's form, which ParseInputSettings reads back as it was.
nlohmann::json InputSettingsToJson(const InputSettings& settings);

}  // namespace engine
