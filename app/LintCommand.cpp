#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Printable.h"
#include "engine/level/BuildList.h"
#include "engine/level/LevelError.h"
#include "engine/level/Lint.h"

namespace engine {

int RunLint(const CommandLine& cl) {
  std::vector<std::filesystem::path> files(cl.lintFiles.begin(), cl.lintFiles.end());
  if (files.empty()) {
    try {
      for (const auto& entry : ReadBuildList(cl.run.levels / "build.json")) files.push_back(entry.file);
    } catch (const LevelError& e) {
      std::printf("%s\n", e.what());
      return 1;
    }
  }
  bool clean = true;
  for (const auto& file : files)
    for (const auto& fault : LintLevelFile(file)) {
      std::printf("%s\n", Printable(fault).c_str());
      clean = false;
    }
  return clean ? 0 : 1;
}

}  // namespace engine
