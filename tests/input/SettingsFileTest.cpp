// input.json: missing gives the defaults, a file that does not fit gives one error and the
// defaults, a good file rebinds and only reports the keys it does not know.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

struct SettingsFile : ::testing::Test {
  testing::TestWorld world;
  LogCapture log;

  // The file must be written before the world is first asked for its Input, because the settings
  // are read then and not when the world is made.
  Input& Load(const std::string& content) {
    std::ofstream(world.dir / "input.json") << content;
    return world->Get<Input>();
  }
  // GetButtonDown reports on the last step, so the key can be released before the answer is read.
  // The second step takes in the release, so the next call starts with the key up and sees a new
  // press.
  bool Jumps(Input& input, const std::string& key) {
    input.keyboardMouse().KeyDown(key);
    world.Steps(1);
    input.keyboardMouse().KeyUp(key);
    const bool down = input.GetButtonDown("Jump");
    world.Steps(1);
    return down;
  }
};

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsQuietly) {
  Input& input = world->Get<Input>();
  EXPECT_TRUE(Jumps(input, "Space"));
  EXPECT_FALSE(input.settings().invertY);
  EXPECT_TRUE(log.errors.empty());
  EXPECT_TRUE(log.warnings.empty());
}

TEST_F(SettingsFile, AFileThatDoesNotFitGivesOneErrorAndTheDefaults) {
  struct Case {
    const char* content;
    const char* fault;
  };
  // The last case pairs a bad dead zone with a valid binding of Jump to J. Space must still jump
  // there, which shows that a file with one fault is dropped whole and not applied in part.
  for (const Case& c : {
           Case{R"({"invertY": tru})", "not valid JSON"},
           Case{R"([1, 2])", "expected an object"},
           Case{R"({"invertY": 3})", "invertY"},
           Case{R"({"keyboardMouse": {"bindings": {"Jmup": ["J"]}}})", "unknown control \"Jmup\""},
           Case{R"({"keyboardMouse": {"bindings": {"Jump": ["Spcae"]}}})", "unknown key \"Spcae\""},
           Case{R"({"gamepad": {"bindings": {"Use": "A"}}})", "expected a list of gamepad button names"},
           Case{R"({"touch": {"buttons": {"Jump": [0.9, 0.8, 0.5]}}})", "touch.buttons.\"Jump\""},
           Case{R"({"gamepad": {"deadZone": 2}, "keyboardMouse": {"bindings": {"Jump": ["J"]}}})", "deadZone"},
       }) {
    // A world and a capture for each case, since the settings come from the file in the world's
    // own folder and the errors are counted per file.
    testing::TestWorld fresh;
    LogCapture capture;
    std::ofstream(fresh.dir / "input.json") << c.content;
    Input& input = fresh->Get<Input>();
    ASSERT_EQ(capture.errors.size(), 1u) << c.content;
    EXPECT_NE(capture.errors[0].find("input.json"), std::string::npos) << capture.errors[0];
    EXPECT_NE(capture.errors[0].find(c.fault), std::string::npos) << capture.errors[0];
    input.keyboardMouse().KeyDown("Space");
    fresh.Steps(1);
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "the defaults are in force: " << c.content;
  }
}

TEST_F(SettingsFile, AGoodFileRebindsAndReportsUnknownKeys) {
  Input& input = Load(R"({
    "invertY": true,
    "colour": "red",
    "keyboardMouse": {"sensitivity": 0.5, "bindings": {"Jump": ["J", "Mouse Right"]}}
  })");
  EXPECT_TRUE(log.errors.empty());
  // An unknown key is only a warning, and the rest of the file still applies, unlike the unknown
  // control names above, which are errors.
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("\"colour\""), std::string::npos) << log.warnings[0];
  EXPECT_TRUE(Jumps(input, "J"));
  EXPECT_TRUE(Jumps(input, "Mouse Right"));
  // The file's list replaces the default one and is not added to it, so Space no longer jumps.
  EXPECT_FALSE(Jumps(input, "Space"));
  input.keyboardMouse().KeyDown("E");
  // The second pair is the movement in pixels, which the axes are worked out from; the first is
  // the pointer's position.
  input.keyboardMouse().MouseMoved({0, 0}, {4, 10});
  world.Steps(1);
  EXPECT_TRUE(input.GetButtonDown("Use")) << "controls the file leaves alone keep their defaults";
  // A rate: 4 px in a 1/60 s frame at 0.5 per pixel.
  EXPECT_NEAR(input.GetAxis("Mouse X"), 120.0f, 1e-3f);
  // By the same rate, 10 px * 0.5 * 60 = 300. The sign is what invertY decides: without it the
  // same movement would give a negative value.
  EXPECT_NEAR(input.GetAxis("Mouse Y"), 300.0f, 1e-3f) << "inverted: moving the mouse down looks up";
}

}  // namespace
}  // namespace engine
