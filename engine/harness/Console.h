#pragma once
// The developer console: commands from scripts and, in a window, from the ` key.
//
//   call TARGET Method [arg]   an operation; TARGET "#id.Type", or "#id" for every
//                              component of the object that has it
//   set TARGET field value     a field; the value as JSON, else as bare text
//   dump TARGET | dump profile the fields to the trace ("dump"), or the profile to the log
//   timescale X                the time scale
//   teleport X Y Z             moves the object tagged "Player"
//   scene NAME                 loads a build-list scene at the end of the frame
//   help                       lists the commands in the log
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
  static constexpr SystemOrder kOrder = SystemOrder::Console;
  explicit Console(World& world) : world_(world) {}

  // Runs one command; false when it was refused.
  bool Execute(std::string_view command);
  // What is wrong with the command's shape (its name, the count and form of its
  // arguments), or "" when it fits. Targets are not looked up: they may not exist yet.
  std::string Check(std::string_view command) const;
  static std::string Help();

 private:
  std::string Run(std::string_view command);
  std::string Call(const std::string& target, const std::string& method, const std::string& arg);
  std::string Set(const std::string& target, const std::string& field, const std::string& value);
  std::string Dump(const std::string& target);

  World& world_;
};

}  // namespace engine
