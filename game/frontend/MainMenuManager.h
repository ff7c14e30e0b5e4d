#pragma once
// The main menu: one panel at a time (the menu, the settings, and yes/no confirmations for
// quitting, the maker's other games and rating the game), the sound and music switches,
// a click on every press, a spinning decoration, and Play, which reports "game_play" and
// loads the level behind a loading bar. Every button calls one of the five handlers with
// a short value ("menuplay", "yes", "soundoff", ...); a value a handler does not know only
// clicks.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class MainMenuManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainMenuPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> MorePanel;
  engine::Ref<engine::GameObject> RateUsPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  // Each switch is interactable only while pressing it would change something.
  engine::Ref<engine::Button> SoundOn;
  engine::Ref<engine::Button> SoundOff;
  engine::Ref<engine::Button> MusicOn;
  engine::Ref<engine::Button> MusicOff;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Image> LoadBar;
  // Optional: spins while active.
  engine::Ref<engine::GameObject> RotateObject;
  engine::Ref<engine::AudioSource> ClickAudioSource;
  engine::Ref<engine::AudioSource> MusicAudioSource;

  void Start() override;
  void Update() override;

  // "menuplay", "setting", "moregame", "exit" or "rateus".
  void MainMenuBtnClick(const std::string& value);
  // "yes" quits, "no" goes back.
  void ExitBtnClick(const std::string& value);
  // "yes" opens the maker's page and goes back, "no" goes back.
  void MoreBtnClick(const std::string& value);
  // "yes" opens the store page and goes back, "no" goes back.
  void RateBtnClick(const std::string& value);
  // "soundon", "soundoff", "musicon", "musicoff" or "ok"; the music follows every press.
  void SettingBtnClick(const std::string& value);
  void ClickEnable();
  void MusicEnable();
  void RateUs();
  void MoreGame();
  engine::Sequence LoadYourScene();

 private:
  // Back from a confirmation panel to the menu.
  void BackToMenu(const engine::Ref<engine::GameObject>& from);
  void ShowSwitches(bool soundOn, bool musicOn);
};

}  // namespace game
