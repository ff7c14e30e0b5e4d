// The boot screen: consent asked once and remembered, the privacy link, and the loading
// bar's fixed pace into the main menu.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/frontend/FrontEnd.h"

namespace game::testing {
namespace {

constexpr const char* kPrivacy = "https://crypt-game.example/privacy";

TEST_F(FrontEnd, TheFirstLaunchAsksAndLoadsNothingUntilAccepted) {
  world->time().SetTimeScale(0);  // as a level left paused would have it
  Open("Boot");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(Shown("consent"));
  EXPECT_FALSE(Shown("loading"));
  Seconds(30);
  EXPECT_EQ(Scene(), "Boot");

  Get<engine::Button>("privacy").Click();
  EXPECT_EQ(Links(kPrivacy), 1u);
  EXPECT_TRUE(Shown("consent")) << "reading the policy is no answer";
  EXPECT_FALSE(Shown("loading"));
  EXPECT_FALSE(prefs().HasKey("ConsentAd"));

  Get<engine::Button>("accept").Click();
  EXPECT_EQ(prefs().GetInt("ConsentAd", 0), 1);
  EXPECT_FALSE(Shown("consent"));
  EXPECT_TRUE(Shown("loading"));
  EXPECT_TRUE(StepUntil([&] { return Scene() == "MainMenu"; }, 60 * 14));

  // The next launch goes straight to the bar.
  Open("Boot");
  EXPECT_FALSE(Shown("consent"));
  EXPECT_TRUE(Shown("loading"));
}

TEST_F(FrontEnd, TheBarWaitsFourSecondsThenTheMenuOpensAfterItsNinetyFirstStep) {
  prefs().SetInt("ConsentAd", 1);
  const auto bar = [&] { return Get<engine::Image>("loadBar").fillAmount(); };
  Open("Boot");
  const double began = world->time().time() - world->time().deltaTime();
  EXPECT_FALSE(Shown("consent"));
  EXPECT_TRUE(Shown("loading"));
  Seconds(3.9f);
  EXPECT_EQ(bar(), 0.0f);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(bar(), 0.01f);

  float last = 0;
  double switched = 0;
  while (Scene() == "Boot" && world->time().time() - began < 20) {
    last = bar();
    Steps(1);
    switched = world->time().time() - began;
  }
  ASSERT_EQ(Scene(), "MainMenu");
  EXPECT_NEAR(last, 0.91f, 0.001f) << "91 steps of 0.01: ninety fall just short of 0.9";
  EXPECT_GE(switched, 13.1);
  EXPECT_LT(switched, 13.1 + 0.1) << "the 91st step's wait ends the sequence";
  EXPECT_EQ(world->activeScene().buildIndex(), 1);
}

}  // namespace
}  // namespace game::testing
