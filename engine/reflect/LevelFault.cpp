#include "engine/reflect/LevelFault.h"

#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ReportLevelFault(const Component& where, const std::string& fault) {
  static std::set<std::pair<uint64_t, std::string>> reported;
  if (!reported.emplace(where.InstanceId(), fault).second) return;
  log::Error("level data: object \"", where.gameObject().label(), "\" ", TypeRegistry::Get().TypeName(where), ": ",
             fault);
}

}  // namespace engine
