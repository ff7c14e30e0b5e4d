/*
 * Logs the fault as one error naming the object and the component's type, keyed on the component's
 * address and the fault text.
 */
#include "game/common/LevelFault.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void ReportLevelFault(const engine::Component& where, const std::string& fault) {
  const auto& obj = where.gameObject();
  where.world().log().ErrorOnce(&where, fault, "level data: object \"", obj.label(), "\" ",
                                engine::TypeRegistry::Get().TypeName(where), ": ", fault);
}

}  // namespace game
