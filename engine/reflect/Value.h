#pragma once
// The argument of an operation called by name: from a level event, a clip event, a UI
// button, the console or a delayed call.
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class ArgKind { None, Bool, Int, Float, String, Object };

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

template <class A> A ValueAs(const Value& v);

template <> inline int ValueAs<int>(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}
template <> inline float ValueAs<float>(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return 0;
}
template <> inline bool ValueAs<bool>(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  return false;
}
template <> inline std::string ValueAs<std::string>(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}
template <> inline Ref<GameObject> ValueAs<Ref<GameObject>>(const Value& v) {
  if (auto* r = std::get_if<Ref<GameObject>>(&v)) return *r;
  return {};
}

}  // namespace engine
