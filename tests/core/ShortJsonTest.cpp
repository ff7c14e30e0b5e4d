// Values quoted in messages: what dump() writes, cut to the width, without writing more
// than shows, so a huge or deeply nested value cannot exhaust the stack or the memory.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/ShortJson.h"

namespace engine {
namespace {

using Json = nlohmann::json;

TEST(ShortJson, ReadsAsTheCutDumpOfTheValue) {
  const Json cases[] = {
      nullptr,
      3,
      -2.5,
      true,
      "short",
      Json::array(),
      Json::object(),
      Json::parse(R"({"a": [1, 2, {"b": "c"}], "d": null})"),
      std::string(100, 'x'),
      Json::parse(R"({"a long key that goes past the width of the message": 1})"),
      Json::parse(R"([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20])"),
      "tab\tand \"quotes\" escaped past the width: \x01\x02\x03\x04\x05\x06\x07",
      std::string("bad \xff utf-8"),
  };
  for (const Json& value : cases) {
    for (size_t width : {10u, 40u, 60u}) {
      std::string expected = value.dump(-1, ' ', false, Json::error_handler_t::replace);
      if (expected.size() > width) expected = expected.substr(0, width - 3) + "...";
      EXPECT_EQ(ShortJson(value, width), expected) << expected;
    }
  }
}

TEST(ShortJson, AHugeOrDeepValueCostsOnlyItsPrefix) {
  Json deep = Json::array();
  for (int i = 0; i < 200000; ++i) deep = Json::array({std::move(deep)});
  EXPECT_EQ(ShortJson(deep, 10), "[[[[[[[...");
  Json wide = Json::object();
  for (int i = 0; i < 1000; ++i) wide[std::to_string(i)] = std::string(10000, 'y');
  EXPECT_EQ(ShortJson(wide, 20), R"({"0":"yyyyyyyyyyy...)");
}

}  // namespace
}  // namespace engine
