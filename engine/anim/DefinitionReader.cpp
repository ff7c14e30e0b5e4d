/*
 * Helpers that check the shape of JSON definitions and throw a FieldError beginning with the path
 * of the faulty value.
 */
#include "engine/anim/DefinitionReader.h"

namespace engine::definition {

// Paths grow by nesting: At("states[2]", "clip") gives "states[2].clip", and an empty `where`
// gives just the key.
std::string At(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string At(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

void Fail(const std::string& where, const std::string& message) {
  throw FieldError(where.empty() ? message : where + ": " + message);
}

void Expected(const std::string& where, const std::string& what, const Json& got) {
  try {
    // The inner call words the message without a place; catching it lets Fail put the path in
    // front.
    detail::Expected(what, got);
  } catch (const FieldError& e) {
    Fail(where, e.what());
  }
}

void CheckObject(const Json& j, const std::string& where, std::initializer_list<std::string_view> known) {
  if (!j.is_object()) {
    std::string keys;
    for (std::string_view k : known) keys += (keys.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    Expected(where, "an object with " + keys, j);
  }
  for (auto& [key, value] : j.items()) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || key == k;
    if (!ok) Fail(where, "unknown key \"" + key + "\"");
  }
}

const Json& List(const Json& j, std::string_view key, const std::string& where) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json empty = Json::array();
  auto it = j.find(std::string(key));
  if (it == j.end()) return empty;
  if (!it->is_array()) Expected(At(where, key), "a list", *it);
  return *it;
}

}  // namespace engine::definition
