#pragma once
// Reading the JSON of level files and the build list: parse errors with line and column,
// a bound on nesting, and short quotes of values for messages.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Nesting deeper than any level needs is refused, so that nothing later recurses without bound.
inline constexpr int kMaxJsonDepth = 64;

// "nested deeper than 64 levels", or "" for a document within the bound. It walks without
// recursion, so run it on any parsed text (level, script line, console value) before
// anything that recurses (dump, copies, field codecs) sees the document.
template <class Json> std::string NestingProblem(const Json& doc) {
  std::vector<std::pair<const Json*, int>> stack{{&doc, 1}};
  while (!stack.empty()) {
    auto [value, depth] = stack.back();
    stack.pop_back();
    if (!value->is_structured()) continue;
    if (depth > kMaxJsonDepth) return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    for (const auto& child : *value) stack.emplace_back(&child, depth + 1);
  }
  return "";
}

// Throws LevelError ("file: malformed JSON: parse error at line L, column C: ...") for bad text.
nlohmann::json ParseLevelJson(std::string_view text, const std::string& file);
// The whole file; LevelError when it cannot be read.
std::string ReadLevelText(const std::filesystem::path& file);
// A value as it would appear in the file, cut short for a one-line message.
std::string Quote(const nlohmann::json& value);

}  // namespace engine
