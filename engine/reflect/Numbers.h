#pragma once
// Numbers from level files into C++ types: a whole number must fit its type and a float
// must stay finite, so that a typo such as 4294967297 or 1e308 is an error naming the
// field rather than a value that wrapped round or became infinity.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/reflect/LoadContext.h"

namespace engine {

// The shortest text that reads back as `v`: 12, 0.25, 1e308.
std::string NumberText(double v);
// A float's own shortest text: 1.8f is "1.8", not its double expansion.
std::string NumberText(float v);

// "-2147483648..2147483647"
template <class T> std::string LimitsText() {
  return std::to_string(std::numeric_limits<T>::lowest()) + ".." + std::to_string(std::numeric_limits<T>::max());
}

// A whole JSON number as T; FieldError when it lies outside T. The caller has checked
// that `j` is a whole number.
template <class T> T FitWhole(const nlohmann::json& j, const char* typeName) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  const bool fits = j.is_number_unsigned()
                        ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                        : j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::lowest()) &&
                              j.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
  if (!fits) throw FieldError(j.dump() + " does not fit " + typeName + " (" + LimitsText<T>() + ")");
  return static_cast<T>(j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>());
}

// A JSON number as a finite float; FieldError when its size would make it infinite.
float FitFloat(const nlohmann::json& j);

}  // namespace engine
