#include "engine/level/IncludePath.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace {

// Whether `inner` lies in `outer` (both made canonical).
bool Inside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
  auto [end, at] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

}  // namespace

IncludeTarget ResolveInclude(const std::filesystem::path& levelsDir, const std::string& written) {
  IncludeTarget out;
  if (written.empty()) {
    out.problem = "an include cannot be an empty path";
    return out;
  }
  // The web build and every platform read the same files: one separator, no drive letters.
  if (written.find('\\') != std::string::npos || written.find(':') != std::string::npos) {
    out.problem = "write the path with '/' between folders, without a drive";
    return out;
  }
  const std::filesystem::path path(written);
  if (path.is_absolute() || path.has_root_path()) {
    out.problem = "the path must be relative to the levels folder";
    return out;
  }
  for (const auto& part : path)
    if (part == "..") {
      out.problem = "the path cannot leave the levels folder ('..')";
      return out;
    }
  out.key = path.lexically_normal().generic_string();
  out.file = levelsDir / path;
  // A link inside the folder could still lead out of it.
  std::error_code ec, ecDir;
  const auto real = std::filesystem::weakly_canonical(out.file, ec);
  const auto realDir = std::filesystem::weakly_canonical(levelsDir, ecDir);
  if (!ec && !ecDir && !Inside(realDir, real)) out.problem = "the path leads out of the levels folder";
  return out;
}

std::string IncludeKeyOf(const std::filesystem::path& levelsDir, const std::filesystem::path& file) {
  std::error_code ec, ecDir;
  const auto real = std::filesystem::weakly_canonical(file, ec);
  const auto realDir = std::filesystem::weakly_canonical(levelsDir, ecDir);
  if (ec || ecDir || !Inside(realDir, real)) return "";
  return real.lexically_relative(realDir).generic_string();
}

}  // namespace engine
