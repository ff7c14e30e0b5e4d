/*
 * Moves two slider values between the preferences, the sliders and the world's audio and input,
 * and starts a level by leaving a request in the preferences. Awake fills the sliders from the
 * stored values and applies them; Configure stores the sliders' values and applies them again.
 * StartGame's two branches meet in OpenLevel and differ just in the LoadGame number they pass.
 */
#include "game/frontend/MainMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
constexpr const char* kLoadingScene = "LoadScene";
constexpr float kStartDelay = 2;
constexpr float kFirstVolume = 1;
constexpr float kFirstSensitivity = 50;
// The sensitivity that leaves the look as the controls make it.
constexpr float kPlainSensitivity = 50;
}  // namespace

void MainMenu::Awake() {
  // OpenLevel waits on scaled time, so a scale left at 0 would hold up the start of a game.
  world().time().SetTimeScale(1);
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  auto& prefs = world().Get<engine::Preferences>();
  continueButton->interactable = false;
  // A value of another type in the file reads as the first-run value.
  if (prefs.HasKey("Sensitivity")) {
    // Set without notifying, so that filling a slider does not count as the player moving it.
    sensitivitySlider->SetValueWithoutNotify(prefs.GetFloat("Sensitivity", kFirstSensitivity));
  } else {
    sensitivitySlider->SetValueWithoutNotify(kFirstSensitivity);
    prefs.SetFloat("Sensitivity", kFirstSensitivity);
  }
  if (prefs.HasKey("Volume")) {
    volumeSlider->SetValueWithoutNotify(prefs.GetFloat("Volume", kFirstVolume));
  } else {
    volumeSlider->SetValueWithoutNotify(kFirstVolume);
    prefs.SetFloat("Volume", kFirstVolume);
  }
  // Continue was switched off above and comes back for the value 1 alone; a missing key or another
  // number leaves it off.
  if (prefs.HasKey("HasSaveGame") && prefs.GetInt("HasSaveGame", 0) == 1) continueButton->interactable = true;
  Apply();
}

void MainMenu::StartGame(int state) {
  if (state == 0) StartSequence(StartNewGame());
  else if (state == 1) StartSequence(ContinueGame());
}

void MainMenu::QuitGame() { world().Get<engine::AppServices>().Quit(); }

void MainMenu::Configure() {
  auto& prefs = world().Get<engine::Preferences>();
  prefs.SetFloat("Volume", volumeSlider->value());
  prefs.SetFloat("Sensitivity", sensitivitySlider->value());
  Apply();
}

void MainMenu::Apply() {
  // Both live in the world's systems, so they hold in every scene after this one.
  world().Get<engine::Audio>().SetVolume(volumeSlider->value());
  // A value of 25 gives a look scale of 0.5, and 75 gives 1.5.
  world().Get<engine::Input>().SetLookScale(sensitivitySlider->value() / kPlainSensitivity);
}

engine::Sequence MainMenu::StartNewGame() { return OpenLevel(0); }

engine::Sequence MainMenu::ContinueGame() { return OpenLevel(1); }

engine::Sequence MainMenu::OpenLevel(int loadGame) {
  co_await engine::WaitSeconds{kStartDelay};
  auto& prefs = world().Get<engine::Preferences>();
  // Both keys are written before the load, because the loading scene reads SceneName in its Awake.
  prefs.SetString("SceneName", levelSceneName);
  prefs.SetInt("LoadGame", loadGame);
  world().scenes().LoadScene(kLoadingScene);
}

CRYPT_REGISTER_TYPE(MainMenu) {
  t.Field("levelSceneName", &MainMenu::levelSceneName);
  t.Field("continueButton", &MainMenu::continueButton).Required();
  t.Field("volumeSlider", &MainMenu::volumeSlider).Required();
  t.Field("sensitivitySlider", &MainMenu::sensitivitySlider).Required();
  t.Method("StartGame", &MainMenu::StartGame);
  t.Method("QuitGame", &MainMenu::QuitGame);
  t.Method("Configure", &MainMenu::Configure);
}

}  // namespace game
