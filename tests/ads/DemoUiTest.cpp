// The advert test panel: its three buttons where the panel puts them, in the skin it
// sets, and each acting through the live manager.
#include "engine/ui/UiSystem.h"
#include "game/ads/DemoUi.h"
#include "tests/ads/AdsFixture.h"

namespace game::testing {
namespace {

// Adds the panel to the world that AdsFixture has built, after the manager exists and has run its
// first frame. No frame runs after the panel is added, so a test steps once before it reads the
// draw list.
class DemoUiTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    world->activeScene().CreateObject("demo").AddComponent<DemoUi>();
  }
  std::vector<engine::UiDrawItem> Buttons() {
    std::vector<engine::UiDrawItem> buttons;
    for (const auto& item : world->Get<engine::UiSystem>().drawList())
      if (item.kind == engine::UiDrawKind::GuiButton) buttons.push_back(item);
    return buttons;
  }
  // Runs one frame after the press, so that the panel has acted on it before the test looks at the
  // outcome.
  void Press(const std::string& text) {
    world->Get<engine::UiSystem>().PressGuiButton(text);
    Steps(1);
  }
  size_t RewardLines() {
    size_t n = 0;
    // The message must match exactly, trailing space included, for a line to count as a reward.
    for (const auto& l : world->trace().Of("log"))
      n += l["level"] == "error" && l["message"] == "Get Reward 11111111111111111111 ";
    return n;
  }
};

TEST_F(DemoUiTest, ThreeBigButtonsStackOneMarginInFromTheLeftAndTop) {
  // The size is set before the step because the layout is drawn from it: the clip width expected
  // below is 1280 less 200 on each side, 880.
  world->Get<engine::UiSystem>().SetScreenSize({1280, 720});
  Steps(1);
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  const char* texts[] = {"Show Reward Interstitial", "Panel On", "Panel Close"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i].text, texts[i]);
    EXPECT_EQ(buttons[i].rect.width, 300);
    EXPECT_EQ(buttons[i].rect.height, 70);
    EXPECT_EQ(buttons[i].fontSize, 25);
    EXPECT_TRUE(buttons[i].bold);
    EXPECT_EQ(buttons[i].color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(buttons[i].clip.x, 200);
    EXPECT_EQ(buttons[i].clip.y, 200);
    EXPECT_EQ(buttons[i].clip.width, 1280 - 400);
  }
  EXPECT_EQ(buttons[0].rect.y, 200) << "the first button at the top of the panel";
  EXPECT_EQ(buttons[1].rect.y - buttons[0].rect.y, 70 + 5 + engine::GuiContext::kSpacing)
      << "5 pixels of space below each button";
}

TEST_F(DemoUiTest, TheRewardButtonLogsTheRewardOnceWhenTheAdvertCloses) {
  Press("Show Reward Interstitial");
  EXPECT_EQ(sdk->shows, 0) << "no advert ready: nothing shows";
  // Closing an advert that never showed must pay nothing, which proves that the refused press left
  // no reward waiting.
  sdk->interstitialHidden.Fire(FakeMediation::Args());
  EXPECT_EQ(RewardLines(), 0u);
  sdk->ready = true;
  Press("Show Reward Interstitial");
  EXPECT_EQ(sdk->shows, 1);
  sdk->interstitialHidden.Fire(FakeMediation::Args());
  // The second close finds the reward already paid, so the count stays at 1.
  sdk->interstitialHidden.Fire(FakeMediation::Args());
  EXPECT_EQ(RewardLines(), 1u);
}

TEST_F(DemoUiTest, ThePanelButtonsSendTheirEventsOnlyOnline) {
  Press("Panel On");
  Press("Panel Close");
  const auto events = world->trace().Of("attribution");
  ASSERT_EQ(events.size(), 2u);
  // Attribute 0 is the panel name pair, and this panel sends a whole phrase as the name.
  EXPECT_EQ(events[0]["attributes"][0][1], "MainMenu Panel Opened");
  EXPECT_EQ(events[1]["attributes"][0][1], "MainMenu Panel Closed");
  // Offline the press still reaches the manager, but no third record is added.
  SetOnline(false);
  Press("Panel On");
  EXPECT_EQ(Lines("attribution"), 2u);
}

}  // namespace
}  // namespace game::testing
