#pragma once
// What the bot takes in during one frame: what a player at its screen would see. Its own
// body and view, the task line and panels on screen, the things of the Layout that are in
// view this frame (with where they are now), the stalker when in view, and what the aiming
// mark rests on. Plain values, built by Senses.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::bot {

enum class Thing { None, Item, Door, Lock, Tile, Hide, Other };

struct Perception {
  double clock = 0;  // seconds of play since the bot started, panels and reloads included
  float dt = 0;      // game seconds of this frame (0 while the game is frozen)

  bool alive = false;  // a player body to steer in this scene
  engine::Vec3 feet{0};
  engine::Vec3 eye{0};
  engine::Vec3 forward{0, 0, 1};
  bool hidden = false;  // inside a hiding place: the view is the bed's or chest's

  std::string task;  // the task line on screen
  int held = -1;     // the item in the hand (an index of Layout::items)

  // Per thing of the Layout, when it is in view this frame.
  std::vector<std::optional<engine::Vec3>> items;
  std::vector<std::optional<bool>> doorsOpen;
  std::vector<std::optional<bool>> locksOpen;
  // Per puzzle, per block: where it stands.
  std::vector<std::vector<std::optional<engine::Vec3>>> tiles;

  std::optional<engine::Vec3> stalkerSeen;

  Thing aimed = Thing::None;  // under the aiming mark, within reach
  int aimedIndex = -1;
  int aimedPuzzle = -1;  // for a tile

  bool failed = false;     // the game-over panel
  bool completed = false;  // the level-complete panel
  std::optional<engine::Vec2> retryButton;  // the game-over panel's restart, in pixels
};

}  // namespace game::bot
