#include "game/level/SaveValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/FloatChars.h"

namespace game {

namespace {

// The blanks XML allows around an attribute's value.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x | 0x20) == (y | 0x20);
         });
}

// Takes a leading "+" or "-" off `text`; true when it was "-".
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string IntText(int value) { return std::to_string(value); }

std::string BoolText(bool value) { return value ? "true" : "false"; }

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // The shortest digits that read back to the same float, as d.ddde+x, laid out below.
  char buffer[32];
  const auto [end, ec] = engine::FloatToCharsScientific(buffer, buffer + sizeof buffer, std::fabs(value));
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  std::string out = std::signbit(value) ? "-" : "";
  const int count = static_cast<int>(digits.size());
  // Where the decimal point falls after the first `scale` digits. Plain decimals up to
  // nine places before the point (more when the digits need them), and down to 0.0001.
  const int scale = exponent + 1;
  if (scale > std::max(count, 9) || scale < -3) {
    out += digits[0];
    if (count > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) out += '0';
    return out + power;
  }
  if (scale <= 0) return out + "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
  if (scale >= count) return out + digits + std::string(static_cast<size_t>(scale - count), '0');
  return out + digits.substr(0, static_cast<size_t>(scale)) + "." + digits.substr(static_cast<size_t>(scale));
}

std::optional<int> ReadIntText(std::string_view text) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  long long magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> ReadBoolText(std::string_view text) {
  text = Trim(text);
  if (SameLetters(text, "true")) return true;
  if (SameLetters(text, "false")) return false;
  return std::nullopt;
}

std::optional<float> ReadFloatText(std::string_view text) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  float value = 0;
  if (SameLetters(text, "INF")) {
    value = std::numeric_limits<float>::infinity();
  } else if (SameLetters(text, "NaN")) {
    value = std::numeric_limits<float>::quiet_NaN();
  } else {
    // from_chars would also take "inf" and "nan" spelled its own ways, and a second sign.
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;
    const auto [end, ec] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace game
