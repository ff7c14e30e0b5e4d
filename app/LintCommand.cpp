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
  int faults = 0, warnings = 0, clean = 0;
  for (const auto& file : files) {
    const LintResult result = LintLevel(file);
    if (result.lines.empty()) {
      std::printf("%s: clean\n", file.string().c_str());
      ++clean;
    }
    for (const auto& line : result.lines) std::printf("%s\n", Printable(line).c_str());
    faults += result.faults;
    warnings += result.warnings;
  }
  std::printf("lint: %s, %d clean; %s, %s\n", Count(static_cast<int>(files.size()), "file", "files").c_str(), clean,
              Count(faults, "fault", "faults").c_str(), Count(warnings, "warning", "warnings").c_str());
  std::fflush(stdout);
  return faults > 0 ? 1 : 0;
}

}  // namespace engine
