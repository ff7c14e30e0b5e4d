// Bytes as a script file and, line by line, as console commands, run against a small level:
// the script reader must turn anything into a script or an error naming the line, and the
// console must carry out or refuse any line, without crashing, hanging or leaking. The
// level is the test Probe's, whose fields are of every kind, so that `set` reaches every
// codec; its build list holds the harness fixture's scenes, so that `scene` switches work.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/platform/AppServices.h"
#include "fuzz/FuzzSandbox.h"

namespace engine {
namespace {

// Enough frames for scene switches and delayed work to happen, few enough to stay quick.
constexpr int64_t kFrames = 32;
constexpr size_t kConsoleLines = 32;

}  // namespace
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  static const fuzz::Sandbox sandbox("crypt-fuzz-script");
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  HarnessOptions options;
  options.levels = CRYPT_SOURCE_DIR "/tests/fixtures/level/harness";
  options.scene = CRYPT_SOURCE_DIR "/tests/fixtures/level/every_field.json";
  options.dataDir = sandbox.dir;
  Harness harness(options);
  if (harness.Start()) __builtin_trap();  // the fixture itself must load

  std::string error;
  const bool loaded = harness.script().Load(text, "fuzz.jsonl", error);
  // A refused script names its file and line.
  if (!loaded && !error.starts_with("fuzz.jsonl:")) __builtin_trap();

  World& world = harness.world();
  int64_t frames = 0;
  size_t lines = 0;
  for (size_t pos = 0; pos <= text.size() && lines < kConsoleLines; ++lines) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    harness.console().Execute(text.substr(pos, end - pos));
    pos = end + 1;
    world.Step(options.dt);
    ++frames;
  }
  const int64_t last = loaded ? std::min(harness.script().lastFrame() + 1, kFrames) : 0;
  for (; frames < last && !world.Get<engine::AppServices>().QuitRequested(); ++frames) world.Step(options.dt);
  return 0;
}
