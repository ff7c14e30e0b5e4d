// Outside text as messages quote it: escaped so that it cannot drive a terminal, cut so that
// a huge value does not flood the log, and escaped once more by the log itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace engine {
namespace {

TEST(Excerpt, EscapesAndCutsLongValuesSayingHowLongTheWholeWas) {
  struct Case {
    const char* what;
    std::string text;
    size_t limit;
    std::string excerpt;
  };
  const Case cases[] = {
      {"short text as it is", "open", 8, "open"},
      {"exactly the limit", "12345678", 8, "12345678"},
      {"escaped within the limit", "a\x1b[2Jb", 8, "a\\x1b[2Jb"},
      {"cut with the whole length", std::string(10'000'000, 'x'), 8, "xxxxxxxx... (10000000 bytes)"},
      {"a control byte past the cut is dropped", "abcdefgh\x1b[2J", 8, "abcdefgh... (12 bytes)"},
      {"a character is never split", "abcdefg\xc3\xa9z", 8, "abcdefg... (10 bytes)"},
      {"a four-byte character at the cut", "abcdef\xf0\x9f\x92\x80z", 8, "abcdef... (11 bytes)"},
      {"stray continuation bytes are cut where they fall", std::string(12, '\x80'), 8,
       "\\x80\\x80\\x80\\x80\\x80... (12 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Excerpt(c.text, c.limit), c.excerpt);
  }
}

TEST(Log, EveryLineIsWrittenEscapedAndEscapedTextStaysAsItIs) {
  struct Case {
    std::string message;
    std::string line;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"title \x1b]0;owned\x07 set", "title \\x1b]0;owned\\x07 set"},
      {std::string("cut\0short", 9), "cut\\x00short"},
      {"two\nlines", "two\\nlines"},
      {"c1 \xc2\x9b" "2J", "c1 \\xc2\\x9b2J"},
      {"already \\x1b[2J escaped", "already \\x1b[2J escaped"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  std::vector<std::string> world, process;
  Log log;
  const int own = log.AddSink([&](log::Level, std::string_view line) { world.emplace_back(line); });
  const int all = log::AddSink([&](log::Level, std::string_view line) { process.emplace_back(line); });
  log::SetStderrLevel(log::Level::Error);  // keep the test's own output readable
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    log.Warning(c.message);
    expected.push_back(c.line);
  }
  // Code with no world at hand writes to the process log directly.
  log::Warning("no world \x1b[2J");
  log.RemoveSink(own);
  log::RemoveSink(all);
  log::SetStderrLevel(log::Level::Info);
  EXPECT_EQ(world, expected);
  expected.push_back("no world \\x1b[2J");
  EXPECT_EQ(process, expected);
}

}  // namespace
}  // namespace engine
