// Rebinding from the options panel: a new key survives a restart through input.json, a
// key another control uses is refused with the reason, and the defaults come back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformWorld.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// Builds a world on a folder that already holds settings, which is how the tests play a restart.
// Rebind() edits a copy of the settings, or returns false and puts the reason in its last
// argument. The copy takes effect through SetSettings(), and SaveSettings() has to follow before
// another world on the same folder can find the new keys.
std::unique_ptr<World> WorldIn(const std::filesystem::path& dir) {
  WorldConfig config;
  config.app.dataDir = dir;
  return MakeWorld(config);
}

TEST(Bindings, AReboundKeySurvivesARestartAndTheOthersKeepTheirs) {
  testing::TestWorld first;
  Input& input = first->Get<Input>();
  InputSettings settings = input.settings();
  std::string refusal;
  ASSERT_TRUE(Rebind(settings, {BindingDevice::Keyboard, "Use", 0}, "F", refusal)) << refusal;
  ASSERT_TRUE(Rebind(settings, {BindingDevice::Keyboard, "Joystick Move Y", +1}, "I", refusal)) << refusal;
  ASSERT_TRUE(Rebind(settings, {BindingDevice::Gamepad, "Jump", 0}, "Right Shoulder", refusal)) << refusal;
  input.SetSettings(settings);
  ASSERT_TRUE(input.SaveSettings());

  auto again = WorldIn(first.dir);
  Input& restarted = again->Get<Input>();
  EXPECT_EQ(restarted.settings().keyboardMouse.buttons.at("Use"), std::vector<std::string>{"F"});
  EXPECT_EQ(restarted.settings().keyboardMouse.axes.at("Joystick Move Y").positive,
            (std::vector<std::string>{"I", "Up"}))
      << "the first key is replaced, the arrow stays";
  EXPECT_EQ(restarted.settings().gamepad.buttons.at("Jump"), std::vector<std::string>{"Right Shoulder"});
  EXPECT_EQ(restarted.settings().keyboardMouse.buttons.at("Crouch"), (std::vector<std::string>{"Left Ctrl", "C"}));
  // The key goes to the device first; the button reads as pressed after the step that follows.
  restarted.keyboardMouse().KeyDown("F");
  again->Step(1.0f / 60);
  EXPECT_TRUE(restarted.GetButtonDown("Use"));

  // No SaveSettings() follows, so the reset itself has to reach the folder for the third world to
  // see E again.
  restarted.ResetSettings();
  auto third = WorldIn(first.dir);
  EXPECT_EQ(third->Get<Input>().settings().keyboardMouse.buttons.at("Use"), std::vector<std::string>{"E"});
}

TEST(Bindings, AKeyInUseOrKeptByTheWindowIsRefusedWithTheReason) {
  struct Case {
    BindingSlot slot;
    const char* name;
    const char* refusal;  // empty: accepted
  };
  // Buttons and axis sides on one device share their keys: W is refused for Crouch because walking
  // forward holds it, and D for one side of an axis because the other side does. The same name can
  // mean different things per device, as A is Strafe left on the keyboard and Use on the gamepad.
  const Case cases[] = {
      {{BindingDevice::Keyboard, "Use", 0}, "Space", "\"Space\" is already bound to Drop item"},
      {{BindingDevice::Keyboard, "Crouch", 0}, "W", "\"W\" is already bound to Walk forward"},
      {{BindingDevice::Keyboard, "Joystick Move X", -1}, "D", "\"D\" is already bound to Strafe right"},
      {{BindingDevice::Keyboard, "Use", 0}, "Escape", "\"Escape\" is kept for the window"},
      {{BindingDevice::Keyboard, "Use", 0}, "Spcae", "\"Spcae\" cannot be bound"},
      {{BindingDevice::Gamepad, "Use", 0}, "B", "\"B\" is already bound to Unhide"},
      {{BindingDevice::Gamepad, "Use", 0}, "E", "\"E\" cannot be bound"},
      // Its own key again, and a key the other device uses, are no conflict.
      {{BindingDevice::Keyboard, "Crouch", 0}, "C", ""},
      {{BindingDevice::Keyboard, "Use", 0}, "A", "\"A\" is already bound to Strafe left"},
      {{BindingDevice::Gamepad, "Crouch", 0}, "A", "\"A\" is already bound to Use"},
      {{BindingDevice::Gamepad, "Crouch", 0}, "Start", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slot.control) + " <- " + c.name);
    // Every case starts from fresh defaults, so an accepted key cannot cause a conflict in a later
    // one.
    InputSettings settings;
    const InputSettings before = settings;
    std::string refusal;
    const bool bound = Rebind(settings, c.slot, c.name, refusal);
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(bound, std::string(c.refusal).empty());
    if (!bound) {
      EXPECT_EQ(InputSettingsToJson(settings), InputSettingsToJson(before)) << "a refusal changes nothing";
    }
  }
}

}  // namespace
}  // namespace engine
