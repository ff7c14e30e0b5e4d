#pragma once
// The kinds of saveable object, and so the record each one gets in the save file. The
// numbers are those of the level data and the files the game has always written.
#include <utility>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace game {

enum class ObjectType {
  item = 0,        // a loose object: position and rotation
  door = 1,        // a Door: locked flag, open state, padlocks still closed
  switchable = 2,  // only that it still exists
  puzzle = 3,      // a PuzzleBlock: position and cell number
  locks = 4,       // a Lock: position, rotation and open flag
  triggerEvent = 5,  // gets no record, so a restore removes it
};

}  // namespace game

template <> struct engine::EnumNames<game::ObjectType> {
  static constexpr std::pair<const char*, int> values[] = {{"item", 0},   {"door", 1},  {"switchable", 2},
                                                           {"puzzle", 3}, {"locks", 4}, {"triggerEvent", 5}};
};

namespace game {

// The attributes of a kind's "instance" record, in the order they are written; empty for
// a kind without a record.
const std::vector<const char*>& RecordAttributes(ObjectType kind);
// "item", "door", ...: the kind's name in level data.
const char* KindName(ObjectType kind);

}  // namespace game
