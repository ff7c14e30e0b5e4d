#pragma once
// Where a level's "include" entry points: a file inside the levels folder, named by a
// relative path. A path that could reach anything else (absolute, "..", a link out of the
// folder) is refused, so a level file can read no more than the folder it ships in.
#include <filesystem>
#include <string>

namespace engine {

struct IncludeTarget {
  std::filesystem::path file;  // levelsDir / path, as messages name it
  std::string key;             // the path made plain ("prefabs/options.json"): one file, one key
  std::string problem;         // why the path is refused; empty when it is not
};

IncludeTarget ResolveInclude(const std::filesystem::path& levelsDir, const std::string& written);

// The key an include would name `file` by, so that a level an include leads back to is seen
// as the cycle it is; empty when the file lies outside the levels folder.
std::string IncludeKeyOf(const std::filesystem::path& levelsDir, const std::filesystem::path& file);

}  // namespace engine
