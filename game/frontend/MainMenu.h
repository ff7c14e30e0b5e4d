#pragma once
// A plain menu into a level: New Game, Continue (only when a saved game is announced by
// "HasSaveGame"), Quit, and volume and look-sensitivity sliders. It hands over to the
// loading scene "LoadScene" through the preferences: the level's name in "SceneName" and,
// in "LoadGame", whether the level restores its save file.
//
// The sliders' values are kept in "Volume" and "Sensitivity" and take effect at once: the
// volume is the listener's master volume, and the sensitivity scales the player's look,
// 50 being the look speed the controls file gives.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  std::string levelSceneName;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Slider> sensitivitySlider;

  void Awake() override;

  // 0 starts a new game, 1 continues the saved one; other values do nothing.
  void StartGame(int state);
  void QuitGame();
  // Stores the sliders' values and applies them.
  void Configure();
  engine::Sequence StartNewGame();
  engine::Sequence ContinueGame();

 private:
  engine::Sequence OpenLevel(int loadGame);
  void Apply();
};

}  // namespace game
