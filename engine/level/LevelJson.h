#pragma once
// Reading the JSON of level files and the build list: parse errors with line and column,
// the bound on nesting (JsonNesting.h), and short quotes of values for messages.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/JsonNesting.h"

namespace engine {

// Throws LevelError ("file: malformed JSON: parse error at line L, column C: ...") for bad text.
nlohmann::json ParseLevelJson(std::string_view text, const std::string& file);
// The whole file; LevelError when it cannot be read.
std::string ReadLevelText(const std::filesystem::path& file);
// A value as it would appear in the file, cut short for a one-line message.
std::string Quote(const nlohmann::json& value);

}  // namespace engine
