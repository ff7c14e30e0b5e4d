/*
 * Gives each kind of saveable object its list of record attributes and its name.
 */
#include "game/level/ObjectType.h"

namespace game {

// The lists are static, so the returned reference stays valid. GetElement takes an empty list to
// mean that the kind has no record.
const std::vector<const char*>& RecordAttributes(ObjectType kind) {
  static const std::vector<const char*> item = {"id", "x", "y", "z", "rx", "ry", "rz"};
  static const std::vector<const char*> door = {"id", "locked", "state", "locks"};
  static const std::vector<const char*> switchable = {"id"};
  static const std::vector<const char*> puzzle = {"id", "x", "y", "z", "puzzleID"};
  static const std::vector<const char*> locks = {"id", "x", "y", "z", "rx", "ry", "rz", "lockState"};
  static const std::vector<const char*> none;
  switch (kind) {
    case ObjectType::item: return item;
    case ObjectType::door: return door;
    case ObjectType::switchable: return switchable;
    case ObjectType::puzzle: return puzzle;
    case ObjectType::locks: return locks;
    case ObjectType::triggerEvent: break;
  }
  return none;
}

// Searches the same name table that level data uses; a number outside it, such as 9, gives
// "unknown kind".
const char* KindName(ObjectType kind) {
  for (const auto& [name, value] : engine::EnumNames<ObjectType>::values)
    if (value == static_cast<int>(kind)) return name;
  return "unknown kind";
}

}  // namespace game
