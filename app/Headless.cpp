#include <cstdio>

#include "app/CommandLine.h"
#include "engine/harness/Harness.h"

namespace engine {

int RunHeadless(const CommandLine& cl) {
  Harness harness(cl.run);
  if (auto failure = harness.Start()) {
    std::fprintf(stderr, "crypt: %s\n", failure->message.c_str());
    return failure->exitCode;
  }
  harness.Run();
  if (cl.run.profile) std::fputs(harness.world().profiler().Report().c_str(), stdout);
  return 0;
}

}  // namespace engine
