// Scripted headless runs: the trace they write, that they repeat byte for byte, and the
// script lines and first scenes they refuse before starting.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/harness/Harness.h"
#include "engine/platform/AtomicFile.h"
#include "tests/harness/Counter.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempDir.h"

namespace engine {
namespace {

// Drives a Harness through whole runs and checks the trace file, the live world, the captured log
// or the reason it would not start. Start() comes first and returns nothing on success, or a
// failure with an exit code and a message: 2 for a bad script, 1 for a first scene that does not
// load. Run() then plays the frames. Data folders and traces live in the fixture's temporary
// folder.
const std::string kFixtures = std::string(CRYPT_SOURCE_DIR) + "/tests/fixtures/level/harness/";

struct HarnessRun : ::testing::Test {
  TempDir dir;

  // The script path is used as given, so it has to be complete, while the trace is a bare name
  // placed in the temporary folder.
  HarnessOptions Options(const std::string& script, const std::string& trace) {
    HarnessOptions options;
    options.levels = kFixtures;
    options.dataDir = dir / "data";
    options.script = script;
    options.trace = dir / trace;
    return options;
  }

  // The trace is read while the harness still exists, so it has to be on disk when Run() returns.
  // A file that cannot be read gives an empty string.
  std::string Run(HarnessOptions options) {
    // Copied before the move below, which may leave options.trace empty.
    const std::filesystem::path trace = options.trace;
    Harness harness(std::move(options));
    auto failure = harness.Start();
    EXPECT_FALSE(failure) << failure->message;
    harness.Run();
    return ReadFile(trace).value_or("");
  }
};

TEST_F(HarnessRun, ScriptedRunWritesTheTrace) {
  const std::string trace = Run(Options(kFixtures + "run.jsonl", "trace.jsonl"));
  // A frame's time includes its own step of 1/60 s: frame 2 reads 3/60 = 0.05 and frame 3 reads
  // 4/60 = 0.066667. The time scale of 0.5 set in frame 3 halves the steps after it, so frame 4
  // reads 0.066667 + 0.008333 = 0.075. Once Other has replaced the scene, the id no longer
  // resolves, and the command in frame 5 leaves an error instead of a dump.
  EXPECT_EQ(trace,
            R"({"frame":0,"time":0.0,"kind":"scene","name":"Play","how":"start"})" "\n"
            R"({"frame":2,"time":0.05,"kind":"dump","target":"#counter.Counter","fields":{"count":2,"clicks":0,"speed":1.0,"offset":[0.0,0.0,0.0],"label":"lit"}})" "\n"
            R"({"frame":3,"time":0.066667,"kind":"timescale","value":0.5})" "\n"
            R"({"frame":3,"time":0.066667,"kind":"active","object":"player","active":false})" "\n"
            R"({"frame":4,"time":0.075,"kind":"scene","name":"Other","how":"single"})" "\n"
            R"({"frame":5,"time":0.083333,"kind":"log","level":"error","message":"console: #counter.Counter: dangling reference: no object with id \"counter\""})" "\n");
}

TEST_F(HarnessRun, ClicksCallsAndTeleportsReachTheScene) {
  HarnessOptions options = Options(kFixtures + "run.jsonl", "trace.jsonl");
  options.frames = 4;  // up to the scene switch
  Harness harness(options);
  ASSERT_FALSE(harness.Start());
  // Frames 0 to 3 run and the switch belongs to frame 4, so the objects of Play can still be
  // looked up.
  EXPECT_EQ(harness.Run(), 4);
  Scene& scene = harness.world().activeScene();
  EXPECT_EQ(scene.FindByLevelId("button")->GetComponent<Counter>()->clicks, 1);
  EXPECT_EQ(scene.FindByLevelId("counter")->GetComponent<Counter>()->count, 2);
  // Frame 3 has made the player inactive, so the lookup has to find inactive objects as well.
  GameObject& player = *scene.FindByLevelId("player");
  EXPECT_EQ(player.transform().position(), Vec3(1, 2, 3));
  EXPECT_FALSE(player.activeSelf());
}

TEST_F(HarnessRun, SameSeedAndScriptRepeatByteForByte) {
  // Separate trace names keep a run that writes nothing from passing by reading back the file of
  // the run before.
  auto options = [&](uint64_t seed, const std::string& trace) {
    HarnessOptions o = Options(kFixtures + "dice.jsonl", trace);
    o.seed = seed;
    o.frames = 8;
    return o;
  };
  const std::string first = Run(options(7, "a.jsonl"));
  const std::string second = Run(options(7, "b.jsonl"));
  const std::string reseeded = Run(options(8, "c.jsonl"));
  // Two unreadable traces would both be empty and compare equal, so the first is shown to hold a
  // draw and a dump.
  EXPECT_NE(first.find("rolled"), std::string::npos);
  EXPECT_NE(first.find("\"kind\":\"dump\""), std::string::npos);
  EXPECT_EQ(first, second);
  // Without this, the match above would also hold if the seed were ignored.
  EXPECT_NE(first, reseeded);
}

TEST_F(HarnessRun, BadScriptLinesStopTheRunBeforeItStarts) {
  // The text is the whole script file; the error is what follows the file's path in the message,
  // starting with the line number.
  struct Case {
    std::string text;
    std::string error;
  };
  // A press whose list nests `depth` deep, on a line that is itself one level.
  auto press = [](int depth) {
    // The text before the first bracket is 22 characters long, which the substr call in the table
    // relies on.
    return R"({"frame": 0, "press": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  // The line's own object is level 1, so press(63) reaches 64 levels, parses, and is refused for
  // not being button names, while press(64) reaches 65 and is too deep. The substr(22, 126) call
  // cuts out the 63 opening and 63 closing brackets that the message quotes. Blank lines count,
  // hence :3: after an empty second line.
  const Case cases[] = {
      {"not json", ":1: not a JSON object {\"frame\": N, ...}"},
      {R"({"console": "help"})", ":1: needs \"frame\": a whole number from 0"},
      {R"({"frame": -1, "console": "help"})", ":1: needs \"frame\": a whole number from 0"},
      {"{\"frame\": 0, \"console\": \"help\"}\n\n{\"frame\": 2, \"prss\": \"Use\"}",
       ":3: unknown key \"prss\" (known: axes, click, console, gamepad, gui, hold, keys, pointer, press, release, screen)"},
      {R"({"frame": 2})", ":1: names a frame but nothing to do in it"},
      {R"({"frame": 2, "console": "fly away"})", ":1: \"console\": unknown command \"fly\" (try help)"},
      {R"({"frame": 2, "console": "timescale fast"})", ":1: \"console\": usage: timescale X (a number from 0 to 100)"},
      {R"({"frame": 2, "click": "button"})", ":1: \"click\": expected an object \"#id\", got \"button\""},
      {press(100000), ":1: nested deeper than 64 levels"},
      {press(64), ":1: nested deeper than 64 levels"},
      {press(63), ":1: \"press\": expected button names, got " + press(63).substr(22, 126)},
      {R"({"frame": 9223372036854775807, "console": "help"})",
       ":1: frame 9223372036854775807 is past the last frame a run can reach (999999999)"},
      {R"({"frame": 1000000000, "console": "help"})",
       ":1: frame 1000000000 is past the last frame a run can reach (999999999)"},
      {R"({"frame": 0, "pr\u001b[2Jss": "Use"})",
       ":1: unknown key \"pr\\x1b[2Jss\" (known: axes, click, console, gamepad, gui, hold, keys, pointer, press, release, screen)"},
      {R"({"frame": 0, "console": "fly\u0000away"})", ":1: \"console\": unknown command \"fly\\x00away\" (try help)"},
      {R"({"frame": 0, "dt": 1.5})", ":1: \"dt\": expected the frame's seconds, from 0 to 1, got 1.5"},
      {R"({"frame": 0, "dt": -0.01, "press": "Use"})", ":1: \"dt\": expected the frame's seconds, from 0 to 1, got -0.01"},
      {R"({"frame": 0, "pointer": {"at": [1]}})", ":1: \"pointer\": \"at\": expected pixels [x, y], got [1]"},
      {R"({"frame": 0, "pointer": {"down": false}})", ":1: \"pointer\": \"down\": expected true, got false"},
      {R"({"frame": 0, "screen": [0, 720]})", ":1: \"screen\": expected a screen of at least 1 x 1 pixels, got [0,720]"},
      {"{\"frame\": 0, \"press\": \"Use\"}\n{\"session\": {\"seed\": 1}}", ":2: a \"session\" line comes first, before every frame's"},
      {R"({"session": {"seed": -3}})", ":1: \"session\": \"seed\" needs a whole number from 0, got -3"},
      {R"({"session": {"sede": 3}})", ":1: \"session\": unknown key \"sede\" (known: online, preferences, scene, seed)"},
      {R"({"session": {"preferences": {"ints": []}}})", ":1: \"session\": \"preferences\": \"ints\" is not an object"},
      // Device names the game has no input for: the run would press nothing.
      {R"({"frame": 0, "axes": {"Joystick Move X": 1, "Joystik Move Y": 1}})",
       ":1: \"axes\": unknown axis \"Joystik Move Y\" (known: Joystick Move X, Joystick Move Y, Mouse X, Mouse Y)"},
      {R"({"frame": 0, "axes": {"Use": 1}})", ":1: \"axes\": unknown axis \"Use\" (known: Joystick Move X, Joystick Move Y, Mouse X, Mouse Y)"},
      {R"({"frame": 0, "keys": ["W", "Spcae"]})", ":1: \"keys\": unknown key \"Spcae\""},
      {R"({"frame": 0, "keys": "A"})" "\n" R"({"frame": 1, "keys": "DPad Up"})", ":2: \"keys\": unknown key \"DPad Up\""},
      {R"({"frame": 0, "gamepad": "Triangle"})", ":1: \"gamepad\": unknown gamepad button \"Triangle\""},
      {R"({"frame": 0, "gamepad": ["A", "Space"]})", ":1: \"gamepad\": unknown gamepad button \"Space\""},
      {R"({"frame": 0, "gamepad": "\u001b[2J"})", ":1: \"gamepad\": unknown gamepad button \"\\x1b[2J\""},
      // Well-formed JSON with a number no double holds.
      {"{\"frame\": 0, \"press\": \"Use\"}\n{\"frame\": 1, \"axes\": {\"Mouse X\": 1e400}}",
       ":2: the number 1e400 is out of range (a number is at most about 1.8e308 either way)"},
      {R"({"frame": 0, "dt": -1e400})", ":1: the number -1e400 is out of range (a number is at most about 1.8e308 either way)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream is destroyed at the end of this statement, so the text is flushed
    // before Start() reads it. Opening the file again drops the text of the previous case.
    std::ofstream(dir / "s.jsonl") << c.text;
    HarnessOptions options = Options((dir / "s.jsonl").string(), "trace.jsonl");
    Harness harness(options);
    auto failure = harness.Start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exitCode, 2);
    EXPECT_EQ(failure->message, (dir / "s.jsonl").string() + c.error);
  }
}

TEST_F(HarnessRun, FaultsDuringTheRunAreLoggedEscapedAndTheRunGoesOn) {
  // The id has the right shape, a # and a name, so Start() accepts it and the missing object shows
  // up only when frame 0 looks for it. The second line uses the highest frame number a script may
  // name.
  std::ofstream(dir / "s.jsonl") << "{\"frame\": 0, \"click\": \"#gh\\u001b[2Jost\"}\n"
                                    "{\"frame\": 999999999, \"console\": \"help\"}\n";
  HarnessOptions options = Options((dir / "s.jsonl").string(), "trace.jsonl");
  options.frames = 1;
  Harness harness(options);
  LogCapture log;
  ASSERT_FALSE(harness.Start());
  EXPECT_EQ(harness.script().lastFrame(), 999999999);
  EXPECT_EQ(harness.Run(), 1);
  EXPECT_EQ(log.errors, std::vector<std::string>{(dir / "s.jsonl").string() +
                                                 ":1: \"click\": no object with id \"gh\\x1b[2Jost\""});
}

TEST_F(HarnessRun, AFirstSceneThatDoesNotLoadStopsTheRunBeforeItStarts) {
  HarnessOptions options;
  options.levels = std::string(CRYPT_SOURCE_DIR) + "/tests/fixtures/level/build/";
  options.dataDir = dir / "data";
  options.scene = "Broken";
  Harness harness(options);
  auto failure = harness.Start();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->exitCode, 1);
  EXPECT_NE(failure->message.find("broken.json: object \"wire\""), std::string::npos) << failure->message;
  // Loaded again later, as a restart would, it is only reported.
  LogCapture log;
  harness.world().scenes().LoadNow("Broken");
  // The capture began after Start() had failed, so the one error counted here comes from the
  // second load.
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("broken.json: object \"wire\""), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace engine
