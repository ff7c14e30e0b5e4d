#pragma once
// The command line of `crypt`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<int64_t> frames;
  float dt = 1.0f / 60.0f;
  uint64_t seed = 1;
  std::string dataDir;
  std::optional<bool> online;
  bool profile = false;
};

// False with a message for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string HelpText();

// Runs the game without a window; returns the process exit code.
int RunHeadless(const CommandLine& cl);

}  // namespace engine
