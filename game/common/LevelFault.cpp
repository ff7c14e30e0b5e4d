#include "game/common/LevelFault.h"

#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void ReportLevelFault(const engine::Component& where, const std::string& fault) {
  static std::set<std::pair<uint64_t, std::string>> reported;
  if (!reported.emplace(where.InstanceId(), fault).second) return;
  const auto& obj = where.gameObject();
  engine::log::Error("level data: object \"", obj.label(), "\" ",
                     engine::TypeRegistry::Get().TypeName(where), ": ", fault);
}

}  // namespace game
