#pragma once
// `crypt lint`: a level loads into a scratch world without waking (so none of the game's
// code runs; the load itself checks values, ranges and what each type needs), then every
// component's registered rules run, every call that an asset it plays makes (clip events,
// an animator's clips) is resolved against the level's objects and the registry, and the
// level rules the game registered (LevelRules.h) look at the whole scene.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct LintResult {
  // One line per finding, `file: object "id" Type.field: what is wrong`, warnings with
  // "warning: " before what is wrong; empty when the level is clean. A level that does
  // not load gives its LevelError line alone, as a fault.
  std::vector<std::string> lines;
  int faults = 0;
  int warnings = 0;
};

LintResult LintLevel(const std::filesystem::path& file);
// The lines alone.
std::vector<std::string> LintLevelFile(const std::filesystem::path& file);

// Several levels in turn, as `crypt lint` prints them: each file's findings, or
// "file: clean". A fault in a file that several levels include names that file, and is
// reported and counted once, under the first level that includes it; a later level whose
// every line was reported already says so.
struct LintRun {
  std::vector<std::string> lines;
  int clean = 0;
  int faults = 0;
  int warnings = 0;
};
LintRun LintLevels(const std::vector<std::filesystem::path>& files);

}  // namespace engine
