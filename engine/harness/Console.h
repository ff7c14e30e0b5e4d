#pragma once
// The developer console: commands from scripts and, in a window, from the ` key. Each
// command is one row of the table in Console.cpp (its usage, the check of its arguments and
// its action); `help` lists them and docs/console.md describes them.
//
// A command that is unknown or whose arguments do not fit is refused with an error in the
// log, and nothing changes. Arguments of operations read as their ArgKind (ParseArg).
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

class Console : public WorldSystem {
 public:
  // After the interface, over which it draws.
  static constexpr SystemOrder kOrder{Phase::Gui, 1};
  explicit Console(World& world) : world_(world) {}

  // Runs one command; false when it was refused.
  bool Execute(std::string_view command);
  // What is wrong with the command's shape (its name, the count and form of its
  // arguments), or "" when it fits. Targets are not looked up: they may not exist yet.
  std::string Check(std::string_view command) const;

 private:
  World& world_;
};

}  // namespace engine
