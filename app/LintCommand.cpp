#include <algorithm>
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/level/BuildList.h"
#include "engine/level/LevelError.h"
#include "engine/level/Lint.h"

namespace engine {

namespace {

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

// One line per finding, or "FILE: clean"; then a summary. Warnings alone do not fail.
int RunLint(const CommandLine& cl) {
  // The report is the output; what the checks build on the way (a navmesh) is not news.
  log::SetStderrLevel(log::Level::Warning);
  std::vector<std::filesystem::path> files(cl.lintFiles.begin(), cl.lintFiles.end());
  if (files.empty()) {
    try {
      // A file built under two names is linted once.
      for (const auto& entry : ReadBuildList(cl.run.levels / "build.json"))
        if (std::find(files.begin(), files.end(), entry.file) == files.end()) files.push_back(entry.file);
    } catch (const LevelError& e) {
      std::printf("%s\n", Printable(e.what()).c_str());
      return 1;
    }
  }
  const LintRun run = LintLevels(files);
  for (const auto& line : run.lines) std::printf("%s\n", Printable(line).c_str());
  std::printf("lint: %s, %d clean; %s, %s\n", Count(static_cast<int>(files.size()), "file", "files").c_str(), run.clean,
              Count(run.faults, "fault", "faults").c_str(), Count(run.warnings, "warning", "warnings").c_str());
  std::fflush(stdout);
  return run.faults > 0 ? 1 : 0;
}

}  // namespace engine
