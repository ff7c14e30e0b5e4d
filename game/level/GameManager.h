#pragma once
// The level manager: the one controller of a level's screen flow (objective and hint
// panels, pause, game over, the skeleton reveal and completion, restart, the way back to
// the menu) and of the task chain's display. The rest of the game reaches it through
// `Of(world)`; the level's buttons call its operations by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace game {

class GameManager : public engine::Component {
 public:
  // The world's live level manager; empty when none.
  static engine::Ref<GameManager> Of(engine::World& world);

  // Panels are scene objects switched on and off; the ones the flow cannot do without
  // (Task, ObjectivePanel, AdsPanel, AdsArrow, AdsText, CharacterImage, CharacterSprites,
  // LoadBar) are checked by lint and reported once if a level still lacks them.
  engine::Ref<engine::GameObject> Crypt_Level;
  // One task object per value of the task counter.
  std::vector<engine::Ref<engine::GameObject>> Task;
  engine::Ref<engine::GameObject> ObjectivePanel;
  engine::Ref<engine::GameObject> AdsPanel;
  // Up while the current task has no hint yet.
  engine::Ref<engine::GameObject> AdsArrow;
  engine::Ref<engine::GameObject> PausePanel;
  engine::Ref<engine::GameObject> GameFailed;
  engine::Ref<engine::GameObject> GameComplete;
  engine::Ref<engine::Text> TaskText;
  engine::Ref<engine::Text> AdsText;
  engine::Ref<engine::Image> CharacterImage;
  // Entry 0 early in the chain, entry 1 from the fifth task on.
  std::vector<std::shared_ptr<const engine::Sprite>> CharacterSprites;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Image> LoadBar;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> PlayerControll;
  // The current task's object, kept as the hint target.
  engine::Ref<engine::GameObject> item;
  engine::Ref<engine::GameObject> Skelton;
  engine::Ref<engine::GameObject> SkeltonCamera;
  engine::Ref<engine::AudioSource> ClickAudioSource;
  engine::Ref<engine::AudioSource> MusicAudioSource;
  engine::Ref<engine::GameObject> FadeImage;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // "ads", "crossads", "showobjective" or "hideobjective", exactly; any other name does nothing.
  void ShowPanel(const std::string& name);
  void PauseGame();
  void ResumeGame();
  // Reloads the level; the task counter is kept, so it starts again at the current task.
  void RestartGame();
  void BackToHome();
  // The level is lost. No guard: a second call repeats it, event and all.
  void GameOver();
  // Starts the skeleton reveal, which ends by completing the level.
  void ShowSkelton();
  // The level is won: the counter goes back to 0 and time stops. No guard either.
  void GameCompleted();
  void ClickEnable();
  void MusicEnable();

  // A task object reports its task.
  void SetTaskText(const std::string& text, engine::GameObject* Tempitem);
  // Switches on the task object of the current counter value.
  void EnableTask();
  // The hint button: asks for a rewarded advert whose reward is showIndicator.
  void ShowAds();
  // The hint: the current task object's off-screen marker goes on.
  void showIndicator();

 private:
  // The first steps of a restart and of the way back: time runs, the end panels go.
  void LeaveLevel();
  engine::Sequence LoadYourScene();
  engine::Sequence Reveal();
  void ShowCharacterPicture();
  void SendEvent(const std::string& name);
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
};

}  // namespace game
