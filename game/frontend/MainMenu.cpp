/*
 * Moves two settings between the preferences, the sliders and the running systems, and hands a
 * level request to the loading scene. Apply takes its values from the sliders, not from the
 * preferences, so Awake has to fill both sliders before calling it. New game and continue share
 * OpenLevel and differ only in the flag it writes.
 */
#include "game/frontend/MainMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/PrefKeys.h"

namespace game {

namespace {
constexpr const char* kLoadingScene = "LoadScene";
constexpr float kStartDelay = 2;
}  // namespace

void MainMenu::Awake() {
  // The wait in OpenLevel runs on scaled time, so with time still stopped by a paused level
  // neither start button would ever get there.
  world().time().SetTimeScale(1);
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  auto& prefs = world().Get<engine::Preferences>();
  continueButton->interactable = false;
  // A value of another type in the file reads as the first-run value.
  if (prefs.HasKey(kSensitivityKey)) {
    // Set without notifying: a slider bound to Configure would otherwise store the volume slider's
    // value before that slider has been filled from the preferences.
    sensitivitySlider->SetValueWithoutNotify(prefs.GetFloat(kSensitivityKey, kPlainSensitivity));
  } else {
    sensitivitySlider->SetValueWithoutNotify(kPlainSensitivity);
    prefs.SetFloat(kSensitivityKey, kPlainSensitivity);
  }
  if (prefs.HasKey(kVolumeKey)) {
    volumeSlider->SetValueWithoutNotify(prefs.GetFloat(kVolumeKey, kFirstVolume));
  } else {
    volumeSlider->SetValueWithoutNotify(kFirstVolume);
    prefs.SetFloat(kVolumeKey, kFirstVolume);
  }
  if (prefs.HasKey(kHasSaveGameKey) && prefs.GetInt(kHasSaveGameKey, 0) == 1) continueButton->interactable = true;
  Apply();
}

void MainMenu::StartGame(int state) {
  if (state == 0) StartSequence(StartNewGame());
  else if (state == 1) StartSequence(ContinueGame());
}

void MainMenu::QuitGame() { world().Get<engine::AppServices>().Quit(); }

void MainMenu::Configure() {
  auto& prefs = world().Get<engine::Preferences>();
  prefs.SetFloat(kVolumeKey, volumeSlider->value());
  prefs.SetFloat(kSensitivityKey, sensitivitySlider->value());
  Apply();
}

void MainMenu::Apply() {
  // Both live in the world's systems, so they hold in every scene after this one.
  world().Get<engine::Audio>().SetVolume(volumeSlider->value());
  // The plain value maps to a scale of 1: with 50 as plain, a slider at 75 gives 1.5 and one at 25
  // gives 0.5.
  world().Get<engine::Input>().SetLookScale(sensitivitySlider->value() / kPlainSensitivity);
}

engine::Sequence MainMenu::StartNewGame() { return OpenLevel(0); }

engine::Sequence MainMenu::ContinueGame() { return OpenLevel(1); }

engine::Sequence MainMenu::OpenLevel(int loadGame) {
  co_await engine::WaitSeconds{kStartDelay};
  auto& prefs = world().Get<engine::Preferences>();
  // Both keys are written before the load, because SceneLoader reads the scene name in its Awake.
  prefs.SetString(kSceneNameKey, levelSceneName);
  prefs.SetInt(kLoadGameKey, loadGame);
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
