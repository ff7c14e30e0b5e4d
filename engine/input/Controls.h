#pragma once
// The names of the game's controls and of the device inputs that can be bound to them.
// Key names are the ones SDL gives scancodes ("W", "Space", "Left Ctrl"), so the window
// can pass SDL_GetScancodeName straight through; nothing here depends on SDL.
#include <string>
#include <string_view>
#include <vector>

namespace engine::controls {

// Movement: the sum of every source, clamped to [-1, 1].
inline constexpr const char* kMoveX = "Joystick Move X";
inline constexpr const char* kMoveY = "Joystick Move Y";
// Looking: per-frame deltas, summed unclamped. Positive X turns right, positive Y looks up.
inline constexpr const char* kLookX = "Mouse X";
inline constexpr const char* kLookY = "Mouse Y";

inline constexpr const char* kCrouch = "Crouch";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kUse = "Use";
inline constexpr const char* kUnhide = "Unhide";

// The mouse button that also presses the user interface's pointer.
inline constexpr const char* kPointerButton = "Mouse Left";

const std::vector<std::string>& MoveAxes();
const std::vector<std::string>& Buttons();

bool IsMoveAxis(std::string_view name);
bool IsLookAxis(std::string_view name);
bool IsButton(std::string_view name);
// Keyboard keys and mouse buttons ("Mouse Left", "Mouse Right", "Mouse Middle").
bool IsKey(std::string_view name);
// "A", "B", "X", "Y", "Back", "Start", "Left Shoulder", "DPad Up", ...
bool IsGamepadButton(std::string_view name);

}  // namespace engine::controls
