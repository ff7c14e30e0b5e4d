#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "engine/core/Printable.h"
#include "engine/harness/Harness.h"

namespace engine {

std::optional<int> StartOrFail(Harness& harness) {
  if (auto failure = harness.Start()) {
    std::fprintf(stderr, "crypt: %s\n", Printable(failure->message).c_str());
    return failure->exitCode;
  }
  return std::nullopt;
}

int RunHeadless(const CommandLine& cl) {
  Harness harness(cl.run);
  TallyPlay(harness);
  if (auto code = StartOrFail(harness)) return *code;
  const int64_t frames = harness.Run();
  PrintRunSummary(harness.world(), frames);
  if (cl.run.profile) std::fputs(harness.world().profiler().Report().c_str(), stdout);
  return 0;
}

}  // namespace engine
