// The sandbox's options panel played with each device in turn, as a player would: a tap
// opens the pause panel, the mouse opens the options, the keyboard steps a slider and
// rebinds a key, the gamepad reaches a switch across the panel, and a tap goes back.
#include "engine/platform/AppServices.h"
#include "tests/options/DeviceTest.h"

namespace game::testing {
namespace {

class Panel : public DeviceTest {
 protected:
  void SetUp() override {
    Load("Crypt_Level", CRYPT_SOURCE_DIR "/levels/sandbox.json");
    Steps(2);
    Tap("objectiveClose");
  }
};

TEST_F(Panel, EveryDeviceReachesTheOptions) {
  Tap("pauseButton");
  ASSERT_TRUE(Obj("pausePanel").activeSelf()) << "touch";
  Click("pauseOptionsButton");
  ASSERT_TRUE(Obj("options/optionsPanel").activeSelf()) << "mouse";
  EXPECT_FALSE(Obj("pausePanel").activeSelf());

  Key("Down");
  Key("Right");
  Steps(1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Sensitivity"), 50 + 145.0f / 20) << "keyboard";
  EXPECT_EQ(Label("options/sliderSensitivityValue"), "57");

  // Down the sliders to the bottom row, along it, and up into the switches.
  Pad("DPad Down", 7);
  Pad("DPad Right");
  Pad("DPad Up");
  Pad("A");
  EXPECT_EQ(prefs().GetInt("TouchLeftHanded"), 1) << "gamepad";
  EXPECT_EQ(Label("options/switchTouchLeftHandedState"), "On");
  Steps(1);
  EXPECT_TRUE(in().touch().layoutOptions().leftHanded) << "from the next frame";

  Tap("options/optionsBack");
  EXPECT_FALSE(Obj("options/optionsPanel").activeSelf());
  EXPECT_TRUE(Obj("pausePanel").activeSelf());
}

TEST_F(Panel, AKeyIsBoundByPressingItAndAConflictIsRefusedWithAMessage) {
  Tap("pauseButton");
  Tap("pauseOptionsButton");
  EXPECT_EQ(Label("options/bind4Label"), "Use: E");
  Click("options/bind4");
  EXPECT_EQ(Label("options/bind4Label"), "Use: press a key");
  Key("F");
  Steps(1);
  EXPECT_EQ(Label("options/bind4Label"), "Use: F");
  EXPECT_TRUE(world->Get<engine::AppServices>().FileExists("input.json"));

  Click("options/bind5");
  Key("F");
  Steps(1);
  EXPECT_EQ(Label("options/bindMessage"), "\"F\" is already bound to Use");
  EXPECT_EQ(Label("options/bind5Label"), "Unhide: press a key") << "still waiting for another";
  Key("Escape");
  Steps(1);
  EXPECT_EQ(Label("options/bind5Label"), "Unhide: Q");

  Click("options/resetBindings");
  EXPECT_EQ(Label("options/bind4Label"), "Use: E");
}

}  // namespace
}  // namespace game::testing
