#pragma once
// The level manager: the one controller of a level's screen flow, reached by the rest of
// the game through `instance`.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class GameManager : public engine::Component {
 public:
  // The live level manager; empty when none.
  static engine::Ref<GameManager> instance;

  engine::Ref<engine::GameObject> Crypt_Level;
  engine::Ref<engine::GameObject> GameFailed;
  engine::Ref<engine::Text> TaskText;
  // The current task's object, kept as the hint target.
  engine::Ref<engine::GameObject> item;

  void Awake() override;
  void OnDestroy() override;

  // The level is lost: time stops and the game-over panel shows. No guard: a second
  // call repeats it.
  void GameOver();

  // A task object reports its task.
  void SetTaskText(const std::string& text, engine::GameObject* Tempitem);
};

}  // namespace game
