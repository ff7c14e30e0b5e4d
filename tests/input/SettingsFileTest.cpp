// input.json: missing gives the defaults, a file that does not fit gives one error and the
// defaults and is set aside, a good file rebinds and only reports the keys it does not
// know and the bindings the rebinding screen would refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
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
    EXPECT_FALSE(std::filesystem::exists(fresh.dir / "input.json")) << "set aside: " << c.content;
    EXPECT_TRUE(std::filesystem::exists(fresh.dir / "input.json.corrupt")) << c.content;
  }
}

// 60,000 brackets crashed every start: the parsed value went whole into a message.
TEST_F(SettingsFile, AFileNestedTooDeeplyIsSetAsideAndTheNextStartIsClean) {
  const int depth = 60000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  for (const std::string& content : {deep, R"({"keyboardMouse": {"bindings": {"Jump": )" + deep + "}}}"}) {
    testing::TestWorld fresh;
    std::ofstream(fresh.dir / "input.json") << R"({"invertY": true})";
    std::filesystem::rename(fresh.dir / "input.json", fresh.dir / "input.json.corrupt");
    std::ofstream(fresh.dir / "input.json") << content;
    {
      LogCapture capture;
      Input& input = fresh->Get<Input>();
      ASSERT_EQ(capture.errors.size(), 1u);
      EXPECT_NE(capture.errors[0].find("nested deeper than 64 levels"), std::string::npos) << capture.errors[0];
      EXPECT_NE(capture.errors[0].find("input.json.corrupt.2"), std::string::npos)
          << "an earlier file set aside is kept: " << capture.errors[0];
      EXPECT_LT(capture.errors[0].size(), 400u) << "the message quotes none of the file";
      EXPECT_FALSE(input.settings().invertY);
    }
    EXPECT_EQ(ReadFile(fresh.dir / "input.json.corrupt.2"), content) << "the player's text is kept as it was";
    LogCapture next;
    Input second(*fresh);
    EXPECT_TRUE(next.errors.empty()) << next.errors[0];
  }
}

// The rule of the rebinding screen holds for the file too: one key, one control, and
// none of the window's keys. Only the controls that break it go back to their defaults.
TEST_F(SettingsFile, ABindingTheRebindingScreenWouldRefuseGoesBackToItsDefault) {
  struct Case {
    const char* bindings;
    std::vector<const char*> warnings;
    std::map<std::string, std::vector<std::string>> buttons;  // what the keyboard's buttons end up with
  };
  const Case cases[] = {
      {R"({"Use": ["F11"], "Crouch": ["K"]})",
       {R"(keyboardMouse.bindings."Use": "F11" is kept for the window; Use keeps its default)"},
       {{"Use", {"E"}}, {"Crouch", {"K"}}}},
      {R"({"Use": ["Escape", "F"]})", {R"("Escape" is kept for the window)"}, {{"Use", {"E"}}}},
      // Both hold Space; Use goes back to E and Jump already holds its own default.
      {R"({"Use": ["Space"]})", {R"(keyboardMouse.bindings."Use": "Space" is already bound to Drop item)"},
       {{"Use", {"E"}}, {"Jump", {"Space", "G"}}}},
      // Both were moved: both go back, and E then no longer clashes.
      {R"({"Use": ["K"], "Crouch": ["K"]})",
       {R"("K" is already bound to Use; Crouch keeps its default)", R"("K" is already bound to Crouch; Use keeps its default)"},
       {{"Use", {"E"}}, {"Crouch", {"Left Ctrl", "C"}}}},
      // Putting Jump back to Space would clash with Crouch, so Crouch goes back as well.
      {R"({"Jump": ["E"], "Crouch": ["Space"]})",
       {R"("E" is already bound to Use)", R"("Space" is already bound to Drop item)"},
       {{"Use", {"E"}}, {"Jump", {"Space", "G"}}, {"Crouch", {"Left Ctrl", "C"}}}},
      // A key of a walking direction counts, and a key the gamepad uses does not.
      {R"({"Unhide": ["W"], "Use": ["A"]})", {R"("A" is already bound to Strafe left)", R"("W" is already bound to Walk forward)"},
       {{"Unhide", {"Q"}}, {"Use", {"E"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bindings);
    testing::TestWorld fresh;
    LogCapture capture;
    std::ofstream(fresh.dir / "input.json") << R"({"invertY": true, "keyboardMouse": {"bindings": )" << c.bindings << "}}";
    Input& input = fresh->Get<Input>();
    EXPECT_TRUE(capture.errors.empty());
    ASSERT_EQ(capture.warnings.size(), c.warnings.size());
    for (size_t i = 0; i < c.warnings.size(); ++i) {
      EXPECT_NE(capture.warnings[i].find("input.json"), std::string::npos) << capture.warnings[i];
      EXPECT_NE(capture.warnings[i].find(c.warnings[i]), std::string::npos) << capture.warnings[i];
    }
    for (const auto& [button, keys] : c.buttons) EXPECT_EQ(input.settings().keyboardMouse.buttons.at(button), keys) << button;
    EXPECT_TRUE(input.settings().invertY) << "the rest of the file applies";
    EXPECT_TRUE(std::filesystem::exists(fresh.dir / "input.json")) << "the file is not set aside for it";
  }
}

TEST_F(SettingsFile, AGamepadButtonForTwoControlsGoesBackToItsDefault) {
  LogCapture capture;
  Input& input = Load(R"({"gamepad": {"bindings": {"Jump": ["A"], "Crouch": ["Start"]}}})");
  ASSERT_EQ(capture.warnings.size(), 1u);
  EXPECT_NE(capture.warnings[0].find(R"(gamepad.bindings."Jump": "A" is already bound to Use)"), std::string::npos)
      << capture.warnings[0];
  EXPECT_EQ(input.settings().gamepad.buttons.at("Jump"), std::vector<std::string>{"Y"});
  EXPECT_EQ(input.settings().gamepad.buttons.at("Crouch"), std::vector<std::string>{"Start"});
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
