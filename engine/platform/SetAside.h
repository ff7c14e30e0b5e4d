#pragma once
// Setting aside a file the game cannot use (a corrupt prefs.json or input.json), so that
// the next start is clean and the player's text is still there to mend by hand.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `file` to FILE.corrupt, or FILE.corrupt.2, .3, ... when that is taken: never
// onto an earlier one, as each may be the only copy of some settings. Returns the new
// name; nullopt when the rename fails, and then *error (when given) says why.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
