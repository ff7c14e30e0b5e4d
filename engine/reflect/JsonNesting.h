#pragma once
// The one bound on how deeply any JSON the game reads may nest: level files, the build
// list, input.json, script lines and console values all pass through NestingProblem.
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Nesting deeper than any file of the game needs is refused, so that nothing later
// recurses without bound.
inline constexpr int kMaxJsonDepth = 64;

// "nested deeper than 64 levels", or "" for a document within the bound. It walks without
// recursion, so run it on any parsed text before anything that recurses (dump, copies,
// field codecs) sees the document.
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

}  // namespace engine
