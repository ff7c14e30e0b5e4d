// The `crypt` command: the game in a window, or headless for tests, benchmarks and bots.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  using namespace engine;
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "crypt: %s\n", error.c_str());
    std::fprintf(stderr, "Try 'crypt --help'.\n");
    return 2;
  }
  if (cl.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  return RunHeadless(cl);
}
