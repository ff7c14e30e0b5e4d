// The text of saved values: the forms the game's files have always had, read back exactly.
#include "game/level/SaveValueText.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>

namespace game {
namespace {

TEST(SaveValueText, FloatsKeepTheirFormAndEveryBit) {
  struct Case {
    float value;
    const char* text;
  };
  // Plain decimals reach down to 0.0001, and 0.00001 turns to an exponent of at least two digits.
  // 123456792 is written 123456790 because floats of that size lie 8 apart, so the eight digits
  // 12345679 already single it out and a zero fills the last place.
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.5f, "1.5"},
      {-60.0f, "-60"},
      {0.1f, "0.1"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1e-7f, "1E-07"},
      {123456792.0f, "123456790"},
      {1e9f, "1E+09"},
      {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatText(c.value), c.text);
    const std::optional<float> back = ReadFloatText(c.text);
    ASSERT_TRUE(back);
    // Bits are compared because 0 and -0 are equal as floats, so a lost sign would otherwise go
    // unnoticed.
    EXPECT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(c.value));
  }
}

TEST(SaveValueText, EveryKindOfFloatReadsBackBitExactly) {
  // Bit patterns spread over every exponent, both signs, subnormals included.
  uint32_t bits = 12345;
  for (int i = 0; i < 200000; ++i) {
    // The product wraps at 32 bits. With this multiplier and odd increment the sequence runs
    // through all 32-bit patterns before repeating, so the 200000 values differ, and the fixed
    // start makes each run the same.
    bits = bits * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(bits);
    // NaN patterns are left out, so this test promises nothing about them.
    if (std::isnan(value)) continue;
    const std::string text = FloatText(value);
    const std::optional<float> back = ReadFloatText(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(*back), bits) << text;
  }
}

// A numpunct that writes "1,5", as a German or French phone would.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 asks for groups of three digits, so a stream using this locale
  // would write 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

TEST(SaveValueText, PointDecimalsWhateverTheLocale) {
  // The locale takes ownership of the facet. A locale combined this way has no name, so making it
  // global need not change the C library's setting, which is switched separately below.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // The C library's numbers too, where the machine has such a locale.
  const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
  // The first name the machine knows wins. Where none is installed, only the C++ locale differs.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, name)) break;
  EXPECT_EQ(FloatText(1.5f), "1.5");
  EXPECT_EQ(FloatText(1234567.0f), "1234567");
  EXPECT_EQ(ReadFloatText("1.5"), 1.5f);
  EXPECT_EQ(ReadFloatText("1,5"), std::nullopt);
  // Both locales belong to the whole process. The checks above are EXPECT, not ASSERT, so a failed
  // one still gets here and later tests see the old settings.
  std::setlocale(LC_NUMERIC, cBefore.c_str());
  std::locale::global(before);
}

TEST(SaveValueText, ReadsWhatOldFilesHoldAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Blanks around a number are allowed, but the rest must be used up entirely, with one sign at
  // most. 1e39 lies beyond the largest float, about 3.4e38, and is refused instead of becoming
  // infinity.
  const Case floats[] = {
      {" 1.5 ", 1.5f}, {"\t-2\n", -2.0f}, {"+2", 2.0f},       {"1e3", 1000.0f},   {"1E+03", 1000.0f},
      {".5", 0.5f},    {"5.", 5.0f},      {"-0.25E-1", -0.025f},
      {"", std::nullopt},     {"1,5", std::nullopt},   {"1.5x", std::nullopt}, {"--1", std::nullopt},
      {"+-1", std::nullopt},  {"0x10", std::nullopt},  {"1e", std::nullopt},   {"1e39", std::nullopt},
      {"1 5", std::nullopt},  {"infinity", std::nullopt},
  };
  for (const auto& c : floats) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadFloatText(c.text), c.value);
  }
  struct IntCase {
    const char* text;
    std::optional<int> value;
  };
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
  // As text, that number is one too large and must be refused, not wrapped.
  const IntCase ints[] = {
      {"42", 42},           {" -7 ", -7},           {"+3", 3},            {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt}, {"1.0", std::nullopt}, {"", std::nullopt}, {"4 2", std::nullopt},
      {"-", std::nullopt},  {"0x1", std::nullopt},
  };
  for (const auto& c : ints) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadIntText(c.text), c.value);
  }
  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  };
  // Letter case and surrounding blanks do not matter, but only the two whole words count: 1 and
  // yes are refused.
  const BoolCase bools[] = {
      {"true", true},  {"TRUE", true},  {" False\n", false}, {"fAlSe", false},
      {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"truee", std::nullopt},
  };
  for (const auto& c : bools) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadBoolText(c.text), c.value);
  }
  EXPECT_EQ(IntText(-12), "-12");
  EXPECT_EQ(BoolText(true), "true");
  EXPECT_EQ(BoolText(false), "false");
}

}  // namespace
}  // namespace game
