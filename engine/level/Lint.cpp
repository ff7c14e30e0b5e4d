#include "engine/level/Lint.h"

#include "engine/level/LevelLoader.h"
#include "engine/level/ScratchWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

std::vector<std::string> LintLevelFile(const std::filesystem::path& file) {
  ScratchWorld scratch;
  Scene& scene = scratch->activeScene();
  try {
    LoadLevelFile(scene, file, {.wake = false});
  } catch (const LevelError& e) {
    return {e.what()};
  }
  std::vector<std::string> faults;
  auto& registry = TypeRegistry::Get();
  for (const auto& obj : scene.objects()) {
    for (const auto& c : obj->components()) {
      const TypeInfo* type = registry.Of(*c);
      if (!type) continue;
      LintReport report;
      type->Lint(*c, report);
      for (const auto& issue : report.issues())
        faults.push_back(FormatFault({file.string(), "object \"" + obj->levelId() + "\"", type->name, issue.field},
                                     issue.message));
    }
  }
  return faults;
}

}  // namespace engine
