/*
 * Turns floats and doubles into their shortest text and back, using the C library's printf and
 * strtod families. For writing, ShortestDigits finds the digits and decimal exponent, Fixed and
 * Scientific lay them out, and Put copies the chosen text into the caller's range. For reading,
 * NumberEnd marks where the number stops and Parse converts just that stretch. Infinity, NaN and
 * zero are written before any digits are sought.
 */
#include "engine/core/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::portable {

namespace {

// The shortest decimal digits that read back as `v` (finite, not negative) and the
// exponent of the first: printf rounds correctly, so the first precision that reads back
// gives them.
template <class F> void ShortestDigits(F v, std::string& digits, int& exponent) {
  char buffer[40];
  // 9 digits are enough to tell any two floats apart and 17 any two doubles, so the last precision
  // needs no check. For 1.5, one digit gives "2e+00", which reads back as 2; two give "1.5e+00",
  // so the digits are "15" and the exponent 0.
  const int most = sizeof(F) == 4 ? 9 : 17;
  for (int precision = 1; precision <= most; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(v));
    const F back = sizeof(F) == 4 ? static_cast<F>(std::strtof(buffer, nullptr)) : static_cast<F>(std::strtod(buffer, nullptr));
    if (back == v || precision == most) break;
  }
  const std::string text(buffer);
  const size_t e = text.find('e');
  digits.clear();
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(text.c_str() + e + 1);
}

// Pads the power to two digits, as printf does: digits "15" with exponent -7 give "1.5e-07".
std::string Scientific(const std::string& digits, int exponent) {
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += exponent < 0 ? "e-" : "e+";
  const std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) out += '0';
  return out + power;
}

// A whole number is written with all its own digits, not the shortest ones padded with
// zeros (as the standard's does: 30603282432, not 30603282000); the length is the same.
std::string Fixed(const std::string& digits, int exponent, double magnitude) {
  const int count = static_cast<int>(digits.size());
  // Digits "5" with exponent -3 give two zeros after the point: "0.005".
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  if (exponent >= count - 1) {
    // The largest double has 309 digits before the point, so 400 characters hold any whole number.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return whole;
  }
  return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  // Checked before copying, so a range that is too short is left unwritten.
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  for (const char c : text) *first++ = c;
  return {first, std::errc()};
}

// Infinity and NaN as to_chars spells them; empty for a finite value.
template <class F> std::string NonFinite(F v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return {};
}

template <class F> std::to_chars_result Shortest(char* first, char* last, F v, bool scientificOnly) {
  if (std::string special = NonFinite(v); !special.empty()) return Put(first, last, special);
  // The sign comes from signbit, not from a comparison with zero, so that negative zero is written
  // as "-0".
  std::string out = std::signbit(v) ? "-" : "";
  if (v == 0) return Put(first, last, out + (scientificOnly ? "0e+00" : "0"));
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(v), digits, exponent);
  const std::string scientific = Scientific(digits, exponent);
  if (scientificOnly) return Put(first, last, out + scientific);
  const std::string fixed = Fixed(digits, exponent, std::fabs(static_cast<double>(v)));
  // 10000 takes five characters either way and stays fixed; 100000 takes six against five and
  // becomes "1e+05".
  return Put(first, last, out + (fixed.size() <= scientific.size() ? fixed : scientific));
}

// Matches without regard to the case of the input; `word` itself must be lower case.
bool Lower(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
  return true;
}

// The end of the number at `first` in the general format, or `first` when there is none.
const char* NumberEnd(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // Tried before "inf", which would otherwise match first and leave "inity" unread.
  if (Lower(p, last, "infinity")) return p + 8;
  if (Lower(p, last, "inf")) return p + 3;
  if (Lower(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      // Without the closing bracket the number ends after "nan": "nan(12)" is taken whole,
      // "nan(12" only up to the bracket.
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  const auto digit = [&](const char* at) { return at != last && std::isdigit(static_cast<unsigned char>(*at)); };
  const char* start = p;
  while (digit(p)) ++p;
  bool any = p != start;
  if (p != last && *p == '.') {
    const char* afterPoint = p + 1;
    const char* q = afterPoint;
    while (digit(q)) ++q;
    // A point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
    if (any || q != afterPoint) {
      any = true;
      p = q;
    }
  }
  // Returns `first` rather than `p`, so a lone minus sign also counts as no number.
  if (!any) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    // The exponent is taken only when it has digits; "2e+" ends after the 2.
    if (digit(q)) {
      while (digit(q)) ++q;
      p = q;
    }
  }
  return p;
}

template <class F> std::from_chars_result Parse(const char* first, const char* last, F& v) {
  const char* end = NumberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // strtof and strtod need a terminated string, which the caller's range need not be.
  const std::string text(first, end);
  // The C functions do not clear errno, so an ERANGE left from an earlier call would make a plain
  // "0" look out of range below.
  errno = 0;
  const F value = sizeof(F) == 4 ? static_cast<F>(std::strtof(text.c_str(), nullptr))
                                 : static_cast<F>(std::strtod(text.c_str(), nullptr));
  // Too large, or so small that nothing but zero is left: the value is not touched.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return {end, std::errc::result_out_of_range};
  v = value;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double v) { return Shortest(first, last, v, false); }
std::to_chars_result ToChars(char* first, char* last, float v) { return Shortest(first, last, v, false); }
std::to_chars_result ToCharsScientific(char* first, char* last, float v) { return Shortest(first, last, v, true); }
std::from_chars_result FromChars(const char* first, const char* last, double& v) { return Parse(first, last, v); }
std::from_chars_result FromChars(const char* first, const char* last, float& v) { return Parse(first, last, v); }

}  // namespace engine::portable
