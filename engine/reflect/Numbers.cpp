/*
 * Formats floating-point numbers as short text, and narrows JSON numbers to float with an error
 * for those out of range.
 */
#include "engine/reflect/Numbers.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

template <class F> std::string Shortest(F v) {
  char buffer[64];
  const auto end = FloatToChars(buffer, buffer + sizeof buffer, v).ptr;
  std::string text(buffer, end);
  // "1e+308" reads more plainly without its sign.
  if (const auto plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
  return text;
}

}  // namespace

std::string NumberText(double v) { return Shortest(v); }
std::string NumberText(float v) { return Shortest(v); }

float FitFloat(const nlohmann::json& j) {
  const double v = j.get<double>();
  // Judged as a double, before the cast, because converting a value beyond float's range is
  // undefined: 1e39 throws, while 0.1 only loses precision.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    throw FieldError(NumberText(v) + " does not fit a float (at most 3.4e38 either way)");
  return static_cast<float>(v);
}

}  // namespace engine
