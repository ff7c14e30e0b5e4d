/*
 * Draws a small column of test buttons and turns each press into a call on the world's AdsManager.
 * OnGui lays out the column and CreateButton runs a pressed button's handler on the spot. The
 * manager is looked up afresh at each press, and without one the press does nothing.
 */
#include "game/ads/DemoUi.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"

namespace game {

namespace {
constexpr float kButtonWidth = 300;
constexpr float kButtonHeight = 70;
constexpr float kBelowButton = 5;
constexpr float kFontSize = 25;
}  // namespace

void DemoUi::OnGui() {
  using engine::Gui;
  const engine::Vec2 screen = world().Get<engine::UiSystem>().screenSize();
  // On a screen 1920 wide the area is 1920 - 2 * 200 = 1520 wide.
  Gui::BeginArea({Margin, Margin, screen.x - 2 * Margin, screen.y});
  // The returned position is kept in the member, so the next call carries on from it.
  scrollPosition = Gui::BeginScrollView(scrollPosition, screen);
  // The skin's shared button style: every immediate button drawn after this takes it.
  engine::GuiStyle& style = Gui::ButtonStyle();
  style.fontSize = kFontSize;
  style.bold = true;
  style.textColor = {0, 0, 0, 1};
  Gui::BeginHorizontal();
  Gui::BeginVertical();
  Gui::EndVertical();
  Gui::BeginVertical();
  CreateButton("Show Reward Interstitial", [this] { ShowReward_Interstitial(); });
  CreateButton("Panel On", [this] { ShowPanelOn(); });
  CreateButton("Panel Close", [this] { ShowPanelClose(); });
  Gui::EndVertical();
  Gui::EndHorizontal();
  Gui::EndScrollView();
  Gui::EndArea();
}

void DemoUi::CreateButton(const std::string& buttonText, const std::function<void()>& onClickHandler) {
  // The handler runs while OnGui's groups are still open, so it must return normally for them to
  // be closed.
  if (engine::Gui::Button(buttonText, kButtonWidth, kButtonHeight)) onClickHandler();
  engine::Gui::Space(kBelowButton);
}

void DemoUi::ShowReward_Interstitial() {
  auto ads = AdsManager::Of(world());
  if (!ads) return;
  // The reward runs only when the advert is closed, by which time this panel may be gone, hence
  // the Ref and its check.
  ads->ShowRewardedInterstitial([self = engine::Ref<DemoUi>(this)] {
    if (self) self->Rewarded();
  });
}

void DemoUi::ShowPanelOn() {
  if (auto ads = AdsManager::Of(world())) ads->OnPanelOpened("MainMenu Panel Opened");
}

void DemoUi::ShowPanelClose() {
  if (auto ads = AdsManager::Of(world())) ads->OnPanelClosed("MainMenu Panel Closed");
}

void DemoUi::Rewarded() { world().log().Error("Get Reward 11111111111111111111 "); }

CRYPT_REGISTER_TYPE(DemoUi) {
  t.Method("ShowReward_Interstitial", &DemoUi::ShowReward_Interstitial);
  t.Method("ShowPanelOn", &DemoUi::ShowPanelOn);
  t.Method("ShowPanelClose", &DemoUi::ShowPanelClose);
  t.Method("Rewarded", &DemoUi::Rewarded);
}

}  // namespace game
