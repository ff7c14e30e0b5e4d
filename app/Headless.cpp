/*
 * Runs the game without a window, and holds the start and finish steps that the bot's, window and
 * screenshot runs share, which turn harness failures into a printed reason and an exit code.
 */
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

int FinishOrFail(Harness& harness, int code) {
  // Both calls are made while the list is built, so a failed recording does not keep the trace
  // from being finished.
  for (const auto& error : {harness.FinishRecording(), harness.FinishTrace()}) {
    if (!error) continue;
    std::fprintf(stderr, "crypt: %s\n", Printable(*error).c_str());
    // An earlier failure keeps its code, such as autoplay's 3.
    if (code == 0) code = 1;
  }
  return code;
}

int RunHeadless(const CommandLine& cl) {
  Harness harness(cl.run);
  TallyPlay(harness);
  if (auto code = StartOrFail(harness)) return *code;
  const int64_t frames = harness.Run();
  PrintRunSummary(harness.world(), frames);
  if (cl.run.profile) std::fputs(harness.world().profiler().Report().c_str(), stdout);
  return FinishOrFail(harness, 0);
}

}  // namespace engine
