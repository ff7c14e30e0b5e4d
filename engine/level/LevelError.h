#pragma once
// A level file that cannot be loaded. The message is one line naming the file and, where
// known, the object, the component type and the field:
//   levels/crypt.json: object "door1" Door.locked: expected true or false, got 3
#include <stdexcept>
#include <string>

#include "engine/core/Printable.h"

namespace engine {

struct LevelError : std::runtime_error {
  // Level text quoted in the message (ids, names, keys) is escaped, so that it prints whole
  // and cannot drive the terminal.
  explicit LevelError(const std::string& message) : std::runtime_error(Printable(message)) {}
};

// Where in a level a fault lies; empty parts are left out of the message.
struct LevelPlace {
  std::string file;
  std::string where;  // `object "door1"`, `asset sound "creak"`, `prefab "lamp" object "bulb"`
  std::string type;
  std::string field;
};

// "file: where Type.field: problem".
std::string FormatFault(const LevelPlace& place, const std::string& problem);

}  // namespace engine
