// The `crypt` command: the game in a window, headless for tests, benchmarks and bots, the
// level checker, or the save file reader.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Printable.h"

int main(int argc, char** argv) try {
  using namespace engine;
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "crypt: %s\n", Printable(error).c_str());
    std::fprintf(stderr, "Try 'crypt --help'.\n");
    return 2;
  }
  switch (cl.mode) {
    case Mode::Help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case Mode::Lint:
      return RunLint(cl);
    case Mode::Save:
      return RunSave(cl);
    case Mode::Headless:
      return cl.autoplay ? RunAutoplay(cl) : RunHeadless(cl);
    case Mode::Screenshot:
      return RunScreenshot(cl);
    case Mode::Window:
      return RunWindow(cl);
  }
  return 2;
} catch (const std::bad_alloc&) {
  // Out of memory anywhere (physics' allocations throw too), the game stops with a message
  // and a failure code instead of dying of a stray null pointer.
  std::fputs("crypt: out of memory: the level needs more than this device or process may allocate\n", stderr);
  return 1;
}
