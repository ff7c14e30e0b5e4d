// Needs: what each component type declares it needs (required fields, siblings on the
// object, list minimums), checked once every field and override is set.
#include <vector>

#include "engine/level/LoadSteps.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::loading {

void CheckNeeds(LoadState& load) {
  for (const Decl& d : load.decls)
    for (auto& [component, def] : d.components) {
      const TypeInfo* type = TypeRegistry::Get().Of(*component);
      const std::vector<Gap> gaps = type->Gaps(*component, GapCheck::Level);
      if (gaps.empty()) continue;
      load.At(d.where, type->name, gaps.front().field);
      load.Fail(gaps.front().problem);
    }
}

}  // namespace engine::loading
