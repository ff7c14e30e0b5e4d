// The `crypt` command itself: exit codes and what it prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/platform/TempDir.h"
#include "tests/support/Command.h"

namespace engine {
namespace {

using Result = testing::CommandResult;

Result Crypt(const std::string& args) {
  // Without a display, so that a window run reports it instead of opening one.
  return testing::RunCommand(std::string("cd ") + CRYPT_SOURCE_DIR + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                             CRYPT_BINARY + " " + args);
}

TEST(CommandLine, ExitCodesAndMessages) {
  struct Case {
    const char* args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --frames 10", 0, "crypt: ended in Boot after 10 frames, 0:00 of play (0.2 s): no player in it"},
      {"--help", 0, "crypt lint [FILE...]"},
      {"--headless --frames ten", 2, "crypt: --frames expects a whole number of frames, got \"ten\""},
      {"--headless --fly", 2, "crypt: unknown option \"--fly\""},
      {"--headless --scene Nowhere", 2, "is neither a scene of the build list nor a level file"},
      {"--headless --script tests/fixtures/level/missing.jsonl", 2, "cannot read the script"},
      {"--headless --scene tests/fixtures/level/dangling_button.json", 1,
       "crypt: tests/fixtures/level/dangling_button.json: object \"resume\" Button.onClick: call 0: dangling "
       "reference: no object with id \"pausePanel\""},
      {"", 2, "crypt: no display to open a window on"},
      {"", 2, "--autoplay --headless --scene Sandbox lets the bot play the sandbox"},
      {"--headless --size 10x10", 2, "--size expects WIDTHxHEIGHT between 64 and 8192"},
      {"--headless --quality ultra", 2, "--quality expects low, medium, high or auto, got \"ultra\""},
      // The missing scene makes an accepted bound fail at once instead of running that long.
      {"--headless --frames 1000000001 --scene Nowhere", 2,
       "crypt: --frames: a run lasts at most 1000000000 frames, got 1000000001"},
      // What the shell hands over is echoed escaped.
      {"--headless --scene \"$(printf 'x\\033[2J')\"", 2, "crypt: --scene: \"x\\x1b[2J\" is neither"},
      {"lint tests/fixtures/level/dangling_button.json", 1,
       "tests/fixtures/level/dangling_button.json: object \"resume\" Button.onClick: call 0: dangling reference"},
      {"lint levels/boot.json", 0, ""},
      {"--headless --record session.jsonl", 2, "crypt: --record records a session played in the window"},
      // A full disk: the run used to stop writing mid-line and exit 0.
      {"--headless --frames 10 --trace /dev/full", 1, "crypt: cannot write the trace to /dev/full: No space left on device"},
      {"--headless --frames 10 --trace /nonexistent/trace.jsonl", 2,
       "crypt: cannot write the trace to /nonexistent/trace.jsonl: No such file or directory"},
  };
  TempDir data;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    std::string args = c.args;
    // Runs keep away from the data folder of whoever runs the tests.
    if (args.starts_with("--headless")) args += " --data-dir " + data.path().string();
    const Result r = Crypt(args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace engine
