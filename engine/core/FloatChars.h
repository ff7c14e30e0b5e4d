#pragma once
// std::to_chars and std::from_chars for floats and doubles. The standard's own where the
// library has them; libc++ before 14 (the browser build's) has them only for integers, and
// there the portable versions below stand in, giving the same text both ways.
#include <charconv>
#include <system_error>

namespace engine {

namespace portable {
// The shortest text that reads back as `v`, fixed or scientific, whichever is shorter
// (fixed on a tie): std::to_chars(first, last, v).
std::to_chars_result ToChars(char* first, char* last, double v);
std::to_chars_result ToChars(char* first, char* last, float v);
// The shortest digits as d.ddde+XX: std::to_chars(first, last, v, chars_format::scientific).
std::to_chars_result ToCharsScientific(char* first, char* last, float v);
// std::from_chars(first, last, v) in the general format: [-]digits[.digits][e[+-]digits],
// inf, infinity or nan; no leading space or '+'.
std::from_chars_result FromChars(const char* first, const char* last, double& v);
std::from_chars_result FromChars(const char* first, const char* last, float& v);
}  // namespace portable

#if defined(__cpp_lib_to_chars)
template <class F> std::to_chars_result FloatToChars(char* first, char* last, F v) {
  return std::to_chars(first, last, v);
}
inline std::to_chars_result FloatToCharsScientific(char* first, char* last, float v) {
  return std::to_chars(first, last, v, std::chars_format::scientific);
}
template <class F> std::from_chars_result FloatFromChars(const char* first, const char* last, F& v) {
  return std::from_chars(first, last, v);
}
#else
template <class F> std::to_chars_result FloatToChars(char* first, char* last, F v) {
  return portable::ToChars(first, last, v);
}
inline std::to_chars_result FloatToCharsScientific(char* first, char* last, float v) {
  return portable::ToCharsScientific(first, last, v);
}
template <class F> std::from_chars_result FloatFromChars(const char* first, const char* last, F& v) {
  return portable::FromChars(first, last, v);
}
#endif

}  // namespace engine
