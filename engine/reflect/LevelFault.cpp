/*
 * Builds the log line for a level-data fault from the object's label and the component's
 * registered type name, with the component and the fault text as the once-only key.
 */
#include "engine/reflect/LevelFault.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ReportLevelFault(const Component& where, const std::string& fault) {
  where.world().log().ErrorOnce(&where, fault, "level data: object \"", where.gameObject().label(), "\" ",
                                TypeRegistry::Get().TypeName(where), ": ", fault);
}

}  // namespace engine
