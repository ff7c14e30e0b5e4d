#pragma once
// `crypt lint`: a level loads into a scratch world without waking (so none of the game's
// code runs), then every component's registered checks run (TypeInfo::Lint: required
// fields and the type's own rules) and numeric fields are held to their declared ranges.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One line per fault, `file: object "id" Type.field: what is wrong`; empty when the level
// is clean. A level that does not load gives its LevelError line alone.
std::vector<std::string> LintLevelFile(const std::filesystem::path& file);

}  // namespace engine
