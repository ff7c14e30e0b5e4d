#include "game/level/GameManager.h"

#include "engine/core/GameObject.h"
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

void GameManager::SetTaskText(const std::string& text, engine::GameObject* Tempitem) {
  if (TaskText) TaskText->text = text;
  item = engine::Ref<engine::GameObject>(Tempitem);
}

CRYPT_REGISTER_TYPE(GameManager) {
  t.Field("Crypt_Level", &GameManager::Crypt_Level);
  t.Field("TaskText", &GameManager::TaskText);
}

}  // namespace game
