#pragma once
// Reading an asset definition key by key. Every fault names where it is in the definition:
// "tracks[1].keys[0].v: expected [x, y, z], got [1,2]".
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/reflect/FieldCodec.h"

namespace engine::definition {

using Json = nlohmann::json;

// "tracks[1]" and "keys" make "tracks[1].keys"; "tracks" and 1 make "tracks[1]".
std::string At(const std::string& where, std::string_view key);
std::string At(const std::string& where, size_t index);

[[noreturn]] void Fail(const std::string& where, const std::string& message);
// Fails with "expected <what>, got <the value>".
[[noreturn]] void Expected(const std::string& where, const std::string& what, const Json& got);

// Throws unless `j` is an object whose keys are all among `known`.
void CheckObject(const Json& j, const std::string& where, std::initializer_list<std::string_view> known);

// The list under `key`; an empty list when the key is missing.
const Json& List(const Json& j, std::string_view key, const std::string& where);

template <class T>
T Read(const Json& value, const std::string& where, LoadContext& ctx) {
  T out{};
  try {
    FieldCodec<T>::Read(value, out, ctx);
  } catch (const FieldError& e) {
    Fail(where, e.what());
  }
  return out;
}

template <class T>
T Required(const Json& j, std::string_view key, const std::string& where, LoadContext& ctx) {
  auto it = j.find(std::string(key));
  if (it == j.end()) Fail(where, "missing \"" + std::string(key) + "\" (" + FieldCodec<T>::Name() + ")");
  return Read<T>(*it, At(where, key), ctx);
}

template <class T>
T Optional(const Json& j, std::string_view key, T fallback, const std::string& where, LoadContext& ctx) {
  auto it = j.find(std::string(key));
  return it == j.end() ? fallback : Read<T>(*it, At(where, key), ctx);
}

}  // namespace engine::definition
