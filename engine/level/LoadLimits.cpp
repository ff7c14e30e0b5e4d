// Limits: the bounds subsystems set on a whole level (LevelLimits.h), on the objects it
// made. A FieldError they throw is reported by the loader, about the level as a whole.
#include <vector>

#include "engine/level/LoadSteps.h"
#include "engine/reflect/LevelLimits.h"

namespace engine::loading {

void CheckLimits(LoadState& load) {
  std::vector<GameObject*> made;
  made.reserve(load.decls.size());
  for (const Decl& d : load.decls) made.push_back(d.object);
  load.At("");
  for (const LevelLimit& limit : LevelLimits::Get().all()) limit(made);
}

}  // namespace engine::loading
