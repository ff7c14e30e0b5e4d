/*
 * Reads a component's field by name as JSON, resolves that reference to an object and deactivates
 * it, changing nothing if a link is absent.
 */
#include "game/ads/LevelHintPanel.h"

#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void HideLevelHintPanel(engine::World& world) {
  const auto& registry = engine::TypeRegistry::Get();
  for (const auto& obj : world.activeScene().objects()) {
    if (!obj->activeInHierarchy()) continue;
    const engine::Component* manager = registry.FindComponent(*obj, "GameManager");
    if (!manager) continue;
    const engine::FieldInfo* field = registry.Of(*manager)->FindField("AdsPanel");
    // From here a failure returns rather than continues, so no later GameManager is tried.
    if (!field) return;
    // A reference reads back as "#id"; an unset one as null.
    const engine::Json ref = field->write(*manager);
    if (!ref.is_string()) return;
    const std::string text = ref.get<std::string>();
    // An id must follow the '#': "#12" is looked up as "12", a bare "#" stops here.
    if (text.size() < 2 || text[0] != '#') return;
    if (engine::GameObject* panel = engine::WorldLoadContext(world).FindObject(std::string_view(text).substr(1)))
      panel->SetActive(false);
    return;
  }
}

}  // namespace game
