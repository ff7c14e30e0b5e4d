/*
 * Runs a menu whose panels are swapped by short string commands from the buttons. The main panel
 * is the hub: MainMenuBtnClick hides it and shows another, and BackToMenu reverses that. The
 * preferences hold the sound and music state, which the settings handler writes and the click and
 * music helpers are handed on each call, so no copy is kept here. Play leaves through
 * LoadYourScene, a sequence that spreads the load over many frames.
 */
#include "game/frontend/MainMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/frontend/StoreLinks.h"
#include "game/level/AudioSwitches.h"
#include "game/level/LoadBarPace.h"
#include "game/level/SaveGameManager.h"
#include "game/level/TaskCounter.h"

namespace game {

namespace {
constexpr const char* kLevelScene = "Crypt_Level";
constexpr float kSpinDegreesPerSecond = 100;
}  // namespace

void MainMenuManager::Start() {
  auto& prefs = world().Get<engine::Preferences>();
  // Whatever happened in the last level, the next one begins with its first task, in the
  // world as the level is designed.
  prefs.SetInt(kTaskCounterKey, 0);
  prefs.DeleteKey(kCheckpointKey);
  // The two resets above come before this check, so they take effect even when a missing reference
  // ends the setup here.
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  LoadBar->SetFillAmount(0);
  MusicEnable();
  ShowSwitches(SwitchOn(prefs, kSoundKey), SwitchOn(prefs, kMusicKey));
}

void MainMenuManager::Update() {
  // Scaling by the frame's time keeps the spin at 100 degrees a second at any frame rate: a frame
  // of 0.02 seconds turns it by 2 degrees, and a full turn takes 3.6 seconds.
  if (RotateObject && RotateObject->activeInHierarchy())
    RotateObject->transform().Rotate(engine::axis::Forward, world().time().deltaTime() * kSpinDegreesPerSecond);
}

void MainMenuManager::ShowSwitches(bool soundOn, bool musicOn) {
  SoundOn->interactable = !soundOn;
  SoundOff->interactable = soundOn;
  MusicOn->interactable = !musicOn;
  MusicOff->interactable = musicOn;
}

void MainMenuManager::MainMenuBtnClick(const std::string& value) {
  // Called only from the branches that know their value, so an unknown one leaves the main panel
  // showing instead of an empty screen.
  const auto open = [&](const engine::Ref<engine::GameObject>& panel) {
    MainMenuPanel->SetActive(false);
    panel->SetActive(true);
  };
  if (value == "menuplay") {
    // The main panel is hidden before the load starts, so a Play button on it cannot be pressed
    // again to start a second load.
    open(Loading);
    StartSequence(LoadYourScene());
  } else if (value == "setting") {
    open(SettingPanel);
  } else if (value == "moregame") {
    open(MorePanel);
  } else if (value == "exit") {
    open(ExitPanel);
  } else if (value == "rateus") {
    open(RateUsPanel);
  }
  ClickEnable();
}

void MainMenuManager::BackToMenu(const engine::Ref<engine::GameObject>& from) {
  MainMenuPanel->SetActive(true);
  from->SetActive(false);
}

void MainMenuManager::ExitBtnClick(const std::string& value) {
  // Only "no" changes panels; after "yes" the confirmation stays up while the application quits.
  if (value == "yes") world().Get<engine::AppServices>().Quit();
  else if (value == "no") BackToMenu(ExitPanel);
  ClickEnable();
}

void MainMenuManager::MoreBtnClick(const std::string& value) {
  // Two separate tests instead of an else, because "yes" has to do both: open the link and then
  // return to the menu, which is what the player finds on coming back.
  if (value == "yes") MoreGame();
  if (value == "yes" || value == "no") BackToMenu(MorePanel);
  ClickEnable();
}

void MainMenuManager::RateBtnClick(const std::string& value) {
  if (value == "yes") RateUs();
  if (value == "yes" || value == "no") BackToMenu(RateUsPanel);
  ClickEnable();
}

void MainMenuManager::SettingBtnClick(const std::string& value) {
  auto& prefs = world().Get<engine::Preferences>();
  // The preference is written before the click, so switching sound off is silent.
  if (value == "soundon" || value == "soundoff") {
    // One flag drives both buttons and the stored value: "soundoff" makes it false, so SoundOn
    // becomes pressable, SoundOff does not, and kSwitchOff is stored.
    const bool on = value == "soundon";
    SoundOn->interactable = !on;
    SoundOff->interactable = on;
    prefs.SetInt(kSoundKey, on ? kSwitchOn : kSwitchOff);
  } else if (value == "musicon" || value == "musicoff") {
    const bool on = value == "musicon";
    MusicOn->interactable = !on;
    MusicOff->interactable = on;
    prefs.SetInt(kMusicKey, on ? kSwitchOn : kSwitchOff);
  } else if (value == "ok") {
    BackToMenu(SettingPanel);
  }
  ClickEnable();
  // Has to stay below the writes above, since it acts on the stored music switch; placed before
  // them, it would follow the previous setting.
  MusicEnable();
}

void MainMenuManager::ClickEnable() { PlayClick(ClickAudioSource.get(), world().Get<engine::Preferences>()); }

void MainMenuManager::MusicEnable() { FollowMusicSwitch(MusicAudioSource.get(), world().Get<engine::Preferences>()); }

void MainMenuManager::RateUs() {
  auto& app = world().Get<engine::AppServices>();
  // The store link is built from the running application's own id, so a build with another id
  // opens its own page.
  app.OpenLink(StorePageLink(app.ApplicationId()));
}

void MainMenuManager::MoreGame() { world().Get<engine::AppServices>().OpenLink(kDeveloperPageLink); }

engine::Sequence MainMenuManager::LoadYourScene() {
  // The report is optional: without an ads manager the level loads all the same.
  if (auto ads = AdsManager::Of(world())) ads->LogEvent("game_play");
  LoadBar->SetFillAmount(0);
  // A build without the level logs that; the load then never finishes and the bar stays full.
  const auto load = world().scenes().LoadSceneAsync(kLevelScene);
  while (!load->isDone) {
    // The bar advances by a fixed step each frame and does not read the load's progress, so its
    // pace follows the frame rate and it can fill up before the level is ready.
    LoadBar->SetFillAmount(LoadBar->fillAmount() + kLoadBarStep);
    co_await engine::NextFrame{};
  }
}

CRYPT_REGISTER_TYPE(MainMenuManager) {
  // The panels, switches and bar are used above without null checks, so a new reference used that
  // way needs Required as well.
  t.Field("MainMenuPanel", &MainMenuManager::MainMenuPanel).Required();
  t.Field("ExitPanel", &MainMenuManager::ExitPanel).Required();
  t.Field("MorePanel", &MainMenuManager::MorePanel).Required();
  t.Field("RateUsPanel", &MainMenuManager::RateUsPanel).Required();
  t.Field("SettingPanel", &MainMenuManager::SettingPanel).Required();
  t.Field("SoundOn", &MainMenuManager::SoundOn).Required();
  t.Field("SoundOff", &MainMenuManager::SoundOff).Required();
  t.Field("MusicOn", &MainMenuManager::MusicOn).Required();
  t.Field("MusicOff", &MainMenuManager::MusicOff).Required();
  t.Field("Loading", &MainMenuManager::Loading).Required();
  t.Field("LoadBar", &MainMenuManager::LoadBar).Required();
  // This and the two audio sources may be left unset without failing the check in Start; Update
  // tests for the decoration itself.
  t.Field("RotateObject", &MainMenuManager::RotateObject);
  t.Field("ClickAudioSource", &MainMenuManager::ClickAudioSource);
  t.Field("MusicAudioSource", &MainMenuManager::MusicAudioSource);
  t.Method("MainMenuBtnClick", &MainMenuManager::MainMenuBtnClick);
  t.Method("ExitBtnClick", &MainMenuManager::ExitBtnClick);
  t.Method("MoreBtnClick", &MainMenuManager::MoreBtnClick);
  t.Method("RateBtnClick", &MainMenuManager::RateBtnClick);
  t.Method("SettingBtnClick", &MainMenuManager::SettingBtnClick);
  t.Method("ClickEnable", &MainMenuManager::ClickEnable);
  t.Method("MusicEnable", &MainMenuManager::MusicEnable);
  t.Method("RateUs", &MainMenuManager::RateUs);
  t.Method("MoreGame", &MainMenuManager::MoreGame);
}

}  // namespace game
