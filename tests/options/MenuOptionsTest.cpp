// The options panel reached from the main menu, with the panel the level shares: the
// gamepad walks the menu to it and steps a slider, a tap goes back, and the level that
// Play opens turns by what was chosen.
#include "engine/level/BuildList.h"
#include "tests/options/DeviceTest.h"

namespace game::testing {
namespace {

class MenuOptions : public DeviceTest {
 protected:
  void SetUp() override {
    engine::InstallBuildList(*world, engine::ReadBuildList(CRYPT_SOURCE_DIR "/levels/build.json"));
    // The game makes the interface at start, before any key can ask it for a focus.
    world->Get<engine::UiSystem>();
    ASSERT_TRUE(world->scenes().LoadNow("MainMenu"));
    Steps(2);
  }
  size_t Clicks() { return Count("sound", "clip", "click"); }
};

TEST_F(MenuOptions, TheMainMenuOpensTheOptionsAndTheLevelPlaysByThem) {
  ASSERT_FALSE(Obj("options/optionsPanel").activeSelf());
  // Play, Settings, then Options.
  // The first press shows the focus on Play; Settings, then Options.
  Pad("DPad Down", 3);
  Pad("A");
  ASSERT_TRUE(Obj("options/optionsPanel").activeSelf()) << "gamepad";
  EXPECT_FALSE(Obj("mainPanel").activeSelf());
  EXPECT_EQ(Clicks(), 1u) << "the menu's click, as on its other buttons";

  Pad("DPad Down");
  Pad("DPad Right", 2);
  Steps(1);
  const float chosen = 50 + 2 * 145.0f / 20;
  EXPECT_FLOAT_EQ(prefs().GetFloat("Sensitivity"), chosen);
  EXPECT_EQ(Label("options/sliderSensitivityValue"), "64");

  Tap("options/optionsBack");
  EXPECT_FALSE(Obj("options/optionsPanel").activeSelf());
  EXPECT_TRUE(Obj("mainPanel").activeSelf()) << "back to the main menu";
  EXPECT_EQ(Clicks(), 2u);

  Click("playButton");
  ASSERT_TRUE(StepUntil([&] { return world->scenes().activeSceneName() == "Crypt_Level"; }, 600));
  Steps(2);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Sensitivity"), chosen) << "kept in the store";
  EXPECT_FLOAT_EQ(in().lookScale(), chosen / 50) << "the level's player turns by it";
}

}  // namespace
}  // namespace game::testing
