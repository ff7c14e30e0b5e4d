#include "engine/reflect/ShortJson.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Appends at least enough of the text to pass `limit`: escaping never makes it shorter.
void AppendText(const std::string& text, std::string& out, size_t limit) {
  const size_t room = limit + 1 - std::min(limit + 1, out.size());
  out += Dump(Json(text.size() > room + 1 ? text.substr(0, room + 1) : text));
}

// Writes what dump() would, up to a little past `limit` characters. Every level of nesting
// writes a bracket before going deeper, so the recursion ends within `limit` levels.
void Append(const Json& value, std::string& out, size_t limit) {
  if (out.size() > limit) return;
  if (value.is_string()) {
    AppendText(value.get_ref<const std::string&>(), out, limit);
    return;
  }
  if (!value.is_structured()) {
    out += Dump(value);
    return;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (out.size() > limit) return;
    if (it != value.begin()) out += ',';
    if (object) {
      AppendText(it.key(), out, limit);
      out += ':';
    }
    Append(*it, out, limit);
  }
  out += object ? '}' : ']';
}

}  // namespace

std::string ShortJson(const Json& value, size_t width) {
  std::string out;
  Append(value, out, width);
  if (out.size() > width) out = out.substr(0, width > 3 ? width - 3 : 0) + "...";
  return out;
}

}  // namespace engine
