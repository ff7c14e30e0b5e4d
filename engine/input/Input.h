#pragma once
// The named axes and buttons the game reads, sampled once per frame (Phase::Input) from
// every source: the script (harness, bots, tests), keyboard and mouse, touch, gamepad.
//
//   auto& input = world().Get<engine::Input>();
//   float forward = input.GetAxis("Joystick Move Y");
//   if (input.GetButtonDown("Use")) ...
//
// Movement axes are summed over the sources and clamped to [-1, 1]; the look axes
// "Mouse X/Y" are per-frame deltas, summed unclamped. A button is down in the one frame
// in which any source pressed it. Unknown names read 0 and false. Bindings, sensitivity
// and invert-Y come from input.json in the data folder (docs/controls.md).
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyboardMouseSource.h"
#include "engine/input/ScriptInputSource.h"
#include "engine/input/TouchSource.h"

namespace engine {

class World;

// The player's own choices from the options menu, kept in the preference store and laid
// over input.json: look speed as a multiple of every source's sensitivity, the look
// turned upside down (on top of input.json's invertY), and the touch controls' size and hand.
struct PlayerInputOptions {
  float lookScale = 1;
  bool invertLook = false;
  TouchLayoutOptions touch;
};

class Input : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::Input};
  static constexpr const char* kSettingsFile = "input.json";

  explicit Input(World& world);

  void Run(Phase phase) override;

  float GetAxis(const std::string& axis) const;
  // Went down in this frame only.
  bool GetButtonDown(const std::string& button) const;
  // Held in this frame.
  bool GetButton(const std::string& button) const;

  // The user interface's pointer: the last reported position in pixels (top-left, y down)
  // and whether it went down in this frame / is held.
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerHeld() const { return pointerHeld_; }

  ScriptInputSource& script() { return script_; }
  KeyboardMouseSource& keyboardMouse() { return keyboardMouse_; }
  TouchSource& touch() { return touch_; }
  GamepadSource& gamepad() { return gamepad_; }

  const InputSettings& settings() const { return settings_; }
  // Takes effect from the next sample (an options menu changing sensitivity, say).
  void SetSettings(const InputSettings& settings);
  // Reads input.json again: defaults when it is missing; when it does not fit, one error
  // naming the file and the fault, and the defaults.
  void LoadSettings();
  // Writes the settings to input.json; false, with one error in the log, when it cannot
  // (they still hold until the game closes).
  bool SaveSettings();
  // The default controls, saved over input.json.
  void ResetSettings();

  // From the next sample.
  void SetPlayerOptions(const PlayerInputOptions& options);
  const PlayerInputOptions& playerOptions() const { return options_; }

  // Keys, mouse buttons and gamepad buttons that went down since the previous sample, by
  // their device names: what an options screen binds, and what moves the focus of menus.
  const std::vector<std::string>& keysDown() const { return keysDown_; }
  const std::vector<std::string>& gamepadButtonsDown() const { return gamepadDown_; }

  // The player's own look speed alone (the template menu's slider), the same value as the
  // options' lookScale. Negative and non-finite values are ignored; 1, the default, leaves
  // the look axes as input.json makes them.
  void SetLookScale(float scale);
  float lookScale() const { return options_.lookScale; }

  // Hears every sample as the sources made it, movement clamped but before the player's
  // look options: what a recording keeps, since its replay lays the same options over it.
  using SampleListener = std::function<void(const InputFrame&)>;
  void OnSampled(SampleListener listener) { sampled_ = std::move(listener); }

 private:
  std::array<InputSource*, 4> Sources() { return {&script_, &keyboardMouse_, &touch_, &gamepad_}; }

  World& world_;
  InputSettings settings_;
  PlayerInputOptions options_;
  ScriptInputSource script_;
  KeyboardMouseSource keyboardMouse_;
  TouchSource touch_;
  GamepadSource gamepad_;

  std::unordered_map<std::string, float> axes_;
  std::unordered_set<std::string> held_;
  std::unordered_set<std::string> down_;
  Vec2 pointerPosition_{0};
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  std::vector<std::string> keysDown_;
  std::vector<std::string> gamepadDown_;
  SampleListener sampled_;
};

}  // namespace engine
