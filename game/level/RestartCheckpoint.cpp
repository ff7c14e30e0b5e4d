// A restart keeps the task counter, so in a level that can keep its world (one with a save
// manager) a restart button must write the checkpoint first: a restart without it brings
// the counter back with a world as the level lays it out, and every later catch pushes the
// chain further from the world ("Task has no object for task counter N"). The complete
// panel's button is the one exception: winning sets the counter back to 0, and the world
// is meant to start afresh with it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/LevelRules.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/level/GameManager.h"
#include "game/level/SaveGameManager.h"

namespace game {

namespace {

bool Under(const engine::GameObject& object, const engine::GameObject* panel) {
  if (!panel) return false;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t == &panel->transform()) return true;
  return false;
}

void CheckRestartButtons(engine::Scene& scene, engine::LevelRuleReport& report) {
  if (scene.FindObjectsOfType<SaveGameManager>(true).empty()) return;
  const auto& registry = engine::TypeRegistry::Get();
  const engine::MethodInfo* checkpoint = registry.Operation(&SaveGameManager::Checkpoint);
  const engine::MethodInfo* restart = registry.Operation(&GameManager::RestartGame);
  for (const engine::Button* button : scene.FindObjectsOfType<engine::Button>(true)) {
    bool checkpointed = false;
    for (const engine::EventCall& call : button->onClick.calls()) {
      if (engine::Reaches(call, checkpoint)) checkpointed = true;
      if (!engine::Reaches(call, restart)) continue;
      const auto* manager = static_cast<const GameManager*>(call.component.get());
      if (checkpointed || Under(button->gameObject(), manager->GameComplete.get())) continue;
      report.Warn(*button, "onClick",
                  "restarts without SaveGameManager.Checkpoint before it (and Inventory.ReturnItem before that); "
                  "the task counter outlasts the restart while the world starts as laid out, so the chain "
                  "runs ahead of it");
      break;
    }
  }
}

}  // namespace

CRYPT_REGISTER_LEVEL_RULE(CheckRestartButtons);

}  // namespace game
