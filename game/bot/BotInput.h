#pragma once
// Everything the bot does in one frame: the player's axes and buttons, and a tap on the
// screen. The driver hands it to the input system's script source and nowhere else.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace game::bot {

struct BotInput {
  float moveX = 0;  // "Joystick Move X"
  float moveY = 0;  // "Joystick Move Y"
  float lookX = 0;  // "Mouse X"
  float lookY = 0;  // "Mouse Y"
  std::vector<std::string> presses;
  std::optional<engine::Vec2> tap;  // pixels, top-left, y down
  // Why it did so: one "bot" trace line each.
  std::vector<nlohmann::ordered_json> notes;
};

}  // namespace game::bot
