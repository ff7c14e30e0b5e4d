#pragma once
// The level as the bot knows it before it takes a step: where the items, doors, padlocks,
// hiding places, puzzle cells, trigger points and cage traps stand when the level loads
// (the items once it has started, when a restore has put them back), and the few numbers
// a player learns by trying the controls once (reach, look speed).
// Plain values only: the bot never holds anything of the running world.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::bot {

struct Layout {
  struct Item {
    std::string name;
    int itemID = 0;
    bool hasTask = false;
    std::string task;
    engine::Vec3 position{0};
  };
  struct Door {
    std::string name;
    engine::Vec3 center{0};
    // Across the doorway: the way through.
    engine::Vec3 through{0, 0, 1};
    float halfWidth = 0.6f;
    bool locked = false;
    int keyID = 0;
    int locksCount = 0;
  };
  struct Lock {
    std::string name;
    engine::Vec3 position{0};
    int needItem = 0;
    int door = -1;  // index into doors
  };
  struct HidePlace {
    std::string name;
    engine::Vec3 position{0};
    engine::Vec3 out{0};
    // Using it tells the stalker where the player hides (the level's event calls it), so
    // it comes and looks: no shelter from it.
    bool tellsStalker = false;
  };
  struct Point {
    std::string name;
    engine::Vec3 position{0};
    std::string task;
    bool hasTask = false;
    bool final = false;
  };
  // A cage trap's volume, which ends the level when the player walks in.
  struct Box {
    engine::Vec3 center{0};
    engine::Vec3 half{0};
  };
  struct Puzzle {
    engine::Vec3 position{0};
    // Out of the board's face, towards where a player stands to press it.
    engine::Vec3 facing{0, 0, 1};
    // Cell number -> where a block on it stands; which cells touch.
    std::vector<engine::Vec3> cells;
    std::vector<std::vector<int>> neighbours;
  };

  bool playable = false;  // a player to steer
  std::vector<Item> items;
  std::vector<Door> doors;
  std::vector<Lock> locks;
  std::vector<HidePlace> hides;
  std::vector<Point> points;
  std::vector<Box> traps;
  std::vector<Puzzle> puzzles;
  float reach = 2.5f;       // the use ray's length
  float lookRate = 80.0f;   // degrees per second for a look axis of 1
};

}  // namespace game::bot
