#include "game/level/GameManager.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() {
  // A second manager while the first lives neither replaces it nor is removed.
  if (!instance) instance = engine::Ref<GameManager>(this);
  if (Crypt_Level) Crypt_Level->SetActive(true);
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void GameManager::GameOver() {
  world().time().SetTimeScale(0);
  if (GameFailed) GameFailed->SetActive(true);
}

void GameManager::SetTaskText(const std::string& text, engine::GameObject* Tempitem) {
  if (TaskText) TaskText->text = text;
  item = engine::Ref<engine::GameObject>(Tempitem);
}

CRYPT_REGISTER_TYPE(GameManager) {
  t.Field("Crypt_Level", &GameManager::Crypt_Level);
  t.Field("GameFailed", &GameManager::GameFailed);
  t.Field("TaskText", &GameManager::TaskText);
  t.Method("GameOver", &GameManager::GameOver);
}

}  // namespace game
