// The portable float text conversions stand in for the standard's where the library lacks
// them (the browser build): they must give the same text and read the same values, which
// the native library, which has the standard's, can check them against.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/core/FloatChars.h"

namespace engine {
namespace {

// Gives the reference text. to_chars writes no terminator, so the string is built from the buffer
// up to the returned end pointer. 64 characters hold any shortest double, which needs about 24 at
// most.
template <class F> std::string Std(F v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
template <class F> std::string Portable(F v) {
  char buffer[64];
  return std::string(buffer, portable::ToChars(buffer, buffer + sizeof buffer, v).ptr);
}
std::string StdScientific(float v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr);
}
std::string PortableScientific(float v) {
  char buffer[64];
  return std::string(buffer, portable::ToCharsScientific(buffer, buffer + sizeof buffer, v).ptr);
}

TEST(FloatChars, WritesTheStandardsShortestText) {
  // Fixed against scientific on both sides of the tie, powers of ten, the ends of the ranges.
  const double doubles[] = {0.0,   -0.0,   1.0,    12.0,   100.0, 1e15, 1e16,    123456789.0, 1234567e10, 0.1,
                            0.001, 0.0001, 1e-05,  1.5e-7, 2.5,   1e22, 1e23,    5e-324,      1.7976931348623157e308,
                            1e308, -42.75, 0.3,    2.0 / 3, 1e-300, 9.999999999999999e22, 10000.0, 100000.0};
  // Comparing text rather than values keeps -0.0 apart from 0.0, which compare equal as numbers.
  for (const double v : doubles) EXPECT_EQ(Portable(v), Std(v)) << v;
  const float floats[] = {0.0f,  1.8f,    0.05f, 68.20026f, 16777216.0f, 1e10f, 1.2345679e11f, 3.4028235e38f,
                          1.4e-45f, 1e-7f, -0.25f, 1000.0f};
  for (const float v : floats) {
    EXPECT_EQ(Portable(v), Std(v)) << v;
    EXPECT_EQ(PortableScientific(v), StdScientific(v)) << v;
  }
  EXPECT_EQ(Portable(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Portable(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(Portable(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatChars, AgreesWithTheStandardOnRandomBits) {
  // A fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const double d = std::bit_cast<double>(random());
    // The float takes the low 32 bits of a fresh draw. Random bits spread over all exponents, so
    // very small and very large values turn up as often as ordinary ones.
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // Patterns with all exponent bits set are infinities and NaNs. They are skipped here, since
    // the test above checks their text.
    if (std::isfinite(d)) {
      ASSERT_EQ(Portable(d), Std(d));
    }
    if (std::isfinite(f)) {
      ASSERT_EQ(Portable(f), Std(f));
      ASSERT_EQ(PortableScientific(f), StdScientific(f));
    }
  }
}

TEST(FloatChars, ReadsWhatTheStandardReads) {
  struct Case {
    const char* text;
    size_t used;  // characters read; 0 for none
    std::errc error;
  };
  // An exponent counts only when digits follow it, so "1e" and "1e+" read as 1 and use one
  // character. A leading plus or space is refused. A value too large for the type still uses its
  // whole text, so "1e999" uses 5 characters.
  const Case cases[] = {
      {"1.5", 3, std::errc()},           {"-0.25e2", 7, std::errc()},      {".5", 2, std::errc()},
      {"5.", 2, std::errc()},            {"1e", 1, std::errc()},           {"1e+", 1, std::errc()},
      {"2E-3x", 4, std::errc()},         {"inf", 3, std::errc()},          {"-Infinity", 9, std::errc()},
      {"nan", 3, std::errc()},           {"nan(x1)", 7, std::errc()},      {"12abc", 2, std::errc()},
      {"+1", 0, std::errc::invalid_argument}, {" 1", 0, std::errc::invalid_argument}, {".", 0, std::errc::invalid_argument},
      {"", 0, std::errc::invalid_argument},   {"-", 0, std::errc::invalid_argument},  {"e5", 0, std::errc::invalid_argument},
      {"1e999", 5, std::errc::result_out_of_range}, {"-1e999", 6, std::errc::result_out_of_range},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    const char* first = text.data();
    const char* last = first + text.size();
    // No row reads as 7, so a 7 afterwards shows that the read left the value alone.
    float mine = 7, theirs = 7;
    const auto portableResult = portable::FromChars(first, last, mine);
    const auto stdResult = std::from_chars(first, last, theirs);
    EXPECT_EQ(portableResult.ec, c.error) << text;
    EXPECT_EQ(stdResult.ec, c.error) << text << " (the table is wrong)";
    // The used count of a refused text is not compared. For an out-of-range one it is, because the
    // pointer must still move past the number.
    if (c.error != std::errc::invalid_argument) {
      EXPECT_EQ(portableResult.ptr - first, static_cast<long>(c.used)) << text;
    }
    // NaN is unequal to itself, so for those rows only the error and the characters used are
    // compared.
    if (c.error == std::errc() && !std::isnan(theirs)) {
      EXPECT_EQ(mine, theirs) << text;
    }
    if (c.error != std::errc()) {
      EXPECT_EQ(mine, 7) << text << ": a failed read leaves the value";
    }
  }
}

TEST(FloatChars, ReadsBackWhatItWrites) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    const double d = std::bit_cast<double>(random());
    if (!std::isfinite(d)) continue;
    const std::string text = Portable(d);
    // The read's result is not looked at. A failed read would leave 0 here and so differ from any
    // nonzero d.
    double back = 0;
    portable::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(back, d) << text;
  }
}

}  // namespace
}  // namespace engine
