/*
 * Drives the preferences store through real files in a temporary folder: values are set, saved,
 * and read back by a second store on the same path. The damaged-file tests write raw text first
 * and start the log capture before the store, because loading happens in the constructor and
 * reports there. Unparsable content is moved aside, an unreadable file is left where it is, and a
 * single bad value costs only its key. The last tests make saving fail and check that the old
 * file, the unsaved state and the retry times hold.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempDir.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Returns nothing because ASSERT_TRUE needs a void function; a failure ends this helper, not the
// test that called it.
void WriteRaw(const std::filesystem::path& file, const std::string& text) {
  ASSERT_TRUE(WriteFileAtomic(file, text));
}

// Appends to the file name itself: "prefs.json" becomes "prefs.json.corrupt". The / operator would
// name something inside it instead.
std::filesystem::path Aside(const std::filesystem::path& file, const std::string& suffix) {
  auto aside = file;
  aside += suffix;
  return aside;
}

// What must hold when the file is there but cannot be read: one error naming it, a store
// of defaults that works for the run, and no save that could replace the player's file.
void ExpectUnreadableFileLeftAlone(const std::filesystem::path& file) {
  LogCapture log;
  Preferences prefs(file);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
  EXPECT_FALSE(prefs.HasKey("lives"));
  prefs.SetInt("lives", 1);
  EXPECT_EQ(prefs.GetInt("lives"), 1);
  EXPECT_FALSE(prefs.Save());
  // Neither the refused Save nor this timed one may add to the single error logged at loading.
  prefs.SaveIfDue(1000);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Aside(file, ".corrupt")));
}

TEST(Preferences, SurviveAReloadInNewFolders) {
  TempDir dir;
  // Neither folder exists yet; the first Save has to create both.
  const auto file = dir / "saves" / "player" / "prefs.json";
  {
    Preferences prefs(file);
    prefs.SetInt("lives", -3);
    prefs.SetFloat("volume", 0.7f);
    prefs.SetString("name", "Ada \"the\" brave");
    // Setting a key with another type moves it: it leaves the ints and lives on among the strings
    // only, as the parsed file shows below.
    prefs.SetInt("retyped", 1);
    prefs.SetString("retyped", "now text");
    prefs.SetInt("gone", 9);
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
  }
  const Preferences prefs(file);
  EXPECT_EQ(prefs.GetInt("lives"), -3);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.7f);
  EXPECT_EQ(prefs.GetString("name"), "Ada \"the\" brave");
  EXPECT_EQ(prefs.GetString("retyped"), "now text");
  // Reading a key as another type gives the caller's fallback, with no conversion: the int -3 read
  // as a float gives 2.5.
  EXPECT_EQ(prefs.GetInt("retyped", 42), 42);
  EXPECT_EQ(prefs.GetFloat("lives", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("volume", "fallback"), "fallback");
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("gone", 5), 5);
  EXPECT_TRUE(prefs.HasKey("retyped"));
  EXPECT_FALSE(prefs.dirty());

  const auto json = nlohmann::json::parse(*ReadFile(file));
  EXPECT_EQ(json["ints"]["lives"], -3);
  EXPECT_EQ(json["strings"]["retyped"], "now text");
  EXPECT_FALSE(json["ints"].contains("retyped"));
}

TEST(Preferences, FloatsReadBackBitForBit) {
  // The hard cases for a trip through decimal text: fractions with no exact form, the smallest
  // denormal, both ends of the range, and -0.0, which equals 0.0 under == and so needs the
  // comparison of bits below.
  const float cases[] = {0.1f, 1.0f / 3.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 123456.789f};
  TempDir dir;
  Preferences prefs(dir / "prefs.json");
  for (size_t i = 0; i < std::size(cases); ++i) prefs.SetFloat("f" + std::to_string(i), cases[i]);
  ASSERT_TRUE(prefs.Save());
  const Preferences loaded(dir / "prefs.json");
  // The fallback 99 is none of the cases, so a key lost on the way fails too.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(loaded.GetFloat("f" + std::to_string(i), 99)), std::bit_cast<uint32_t>(cases[i])) << i;
}

TEST(Preferences, DirtyMeansUnsavedChanges) {
  TempDir dir;
  Preferences prefs(dir / "prefs.json");
  EXPECT_FALSE(prefs.dirty());
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.dirty());
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.dirty());

  // Setting the value a key already holds, or deleting a key that is not there, leaves the store
  // clean.
  prefs.SetInt("a", 1);
  prefs.DeleteKey("missing");
  EXPECT_FALSE(prefs.dirty()) << "nothing changed";
  prefs.SetFloat("a", 1);
  EXPECT_TRUE(prefs.dirty()) << "same number, other type";
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.dirty());
  EXPECT_FALSE(prefs.HasKey("a"));
}

TEST(Preferences, NonFiniteFloatsAreRefused) {
  TempDir dir;
  Preferences prefs(dir / "prefs.json");
  prefs.SetFloat("gamma", 2.2f);
  ASSERT_TRUE(prefs.Save());
  LogCapture log;
  // Each refused value logs one warning and leaves the earlier 2.2 in place, so there is nothing
  // new to save.
  prefs.SetFloat("gamma", std::nanf(""));
  prefs.SetFloat("gamma", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetFloat("gamma"), 2.2f);
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(log.warnings.size(), 2u);
}

TEST(Preferences, TextThatIsNotUtf8StillSaves) {
  TempDir dir;
  Preferences prefs(dir / "prefs.json");
  // The byte 0xff cannot occur in UTF-8. It is saved as the replacement character U+FFFD, the
  // three bytes EF BF BD expected below.
  prefs.SetString("name", "bad \xff byte");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(dir / "prefs.json").GetString("name"), "bad \xEF\xBF\xBD byte");
}

TEST(Preferences, CorruptFileIsReportedOnceKeptAsideAndReadsEmpty) {
  // The s suffix keeps the zero byte at the front of the first text. The last two have a good
  // "ints" section, yet a section that is no object, or a number beyond the range of a double,
  // condemns the whole file.
  const std::string cases[] = {
      "\x00\xff garbage \x13"s,
      "",
      "{\"ints\": {\"lives\": 3}",  // cut short
      "[1, 2]",
      "\"prefs\"",
      "{\"ints\": {\"lives\": 3}, \"floats\": 5}",
      "{\"ints\": {\"lives\": 3}, \"floats\": {\"f\": 1e400}}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    TempDir dir;
    const auto file = dir / "prefs.json";
    auto aside = file;
    aside += ".corrupt";
    WriteRaw(file, text);
    LogCapture log;
    Preferences prefs(file);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    EXPECT_FALSE(prefs.HasKey("lives"));
    // The empty store counts as saved, so loading a bad file does not by itself call for a new
    // one.
    EXPECT_FALSE(prefs.dirty());
    // The file is moved, not copied, which frees its name for the next save.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(aside), text);

    prefs.SetInt("lives", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFile(aside), text) << "saving must not touch the kept copy";
    EXPECT_EQ(Preferences(file).GetInt("lives"), 1);
  }
}

TEST(Preferences, EachCorruptFileIsKeptAsideUnderItsOwnName) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  // The first free name is taken: the plain suffix, then numbers from 2 up, so an earlier kept
  // copy is not overwritten.
  const std::pair<std::string, std::string> cases[] = {
      {"first {", ".corrupt"}, {"second [", ".corrupt.2"}, {"third \"", ".corrupt.3"}};
  for (const auto& [text, suffix] : cases) {
    // The round before moved its file aside, so this writes prefs.json anew.
    WriteRaw(file, text);
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(Aside(file, suffix).string()), std::string::npos) << log.errors[0];
  }
  for (const auto& [text, suffix] : cases) EXPECT_EQ(ReadFile(Aside(file, suffix)), text) << suffix;
}

TEST(Preferences, FolderInPlaceOfTheFileIsLeftAlone) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  // Writing a file beneath prefs.json creates prefs.json as a folder, and one that is not empty.
  WriteRaw(file / "keep.txt", "mine");
  ExpectUnreadableFileLeftAlone(file);
  EXPECT_EQ(ReadFile(file / "keep.txt"), "mine");
}

TEST(Preferences, FileWithoutReadPermissionIsLeftAlone) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  const std::string text = R"({"ints": {"lives": 3}})";
  WriteRaw(file, text);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // Root reads files whatever their permission bits say, so there the case cannot be set up.
  if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "permission bits do not stop this user (root)";
  ExpectUnreadableFileLeftAlone(file);
  // Reading is allowed again so that the test can compare the content.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ReadFile(file), text);
}

TEST(Preferences, ManyBadValuesMakeOneShortWarning) {
  TempDir dir;
  std::string text = R"({"ints": {)";
  // A thousand strings where ints belong: {"k0": "x", "k1": "x", ...}.
  for (int i = 0; i < 1000; ++i) text += (i ? "," : "") + log::Concat("\"k", i, "\": \"x\"");
  WriteRaw(dir / "prefs.json", text + "}}");
  LogCapture log;
  const Preferences prefs(dir / "prefs.json");
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_LT(log.warnings[0].size(), 400u) << log.warnings[0];
  // 1000 bad values less 990 leaves ten that the warning may name one by one.
  EXPECT_NE(log.warnings[0].find("990 more"), std::string::npos) << log.warnings[0];
}

TEST(Preferences, ValueOfTheWrongTypeLosesOnlyItsKey) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  // "big" exceeds the int limit of 2147483647 and "half" is no whole number, so both are dropped,
  // while "min" is the lowest int and fits. A whole number is fine as a float, but true is not.
  // The unknown last entry is ignored.
  WriteRaw(file, R"({
    "ints": {"a": "x", "b": 2, "big": 10000000000, "half": 2.5, "min": -2147483648},
    "floats": {"f": 1.5, "g": true, "whole": 3, "b": 7.0},
    "strings": {"s": 3, "t": "ok"},
    "fromANewerGame": 1
  })");
  LogCapture log;
  const Preferences prefs(file);
  EXPECT_TRUE(log.errors.empty());
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_EQ(prefs.GetInt("b"), 2);
  // Written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(prefs.GetInt("min"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetFloat("f"), 1.5f);
  EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
  EXPECT_EQ(prefs.GetString("t"), "ok");
  for (const char* key : {"a", "big", "half", "g", "s"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_EQ(prefs.GetFloat("b", -1), -1) << "a key lives in one section; the first one read wins";
  // Bad values alone do not get the file moved aside.
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Preferences, TempFileLeftByACrashIsIgnored) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  {
    Preferences prefs(file);
    prefs.SetInt("lives", 3);
    ASSERT_TRUE(prefs.Save());
  }
  // Half-written temp files: the older writer's fixed name, and the names a crashed run
  // under this very process id would have left, which the next writes must step over.
  const std::string half = "{\"ints\": {\"li";
  std::vector<std::filesystem::path> temps = {file.string() + ".tmp"};
  // Numbers 0 to 49 under this process id block the names a save here would try first.
  for (int n = 0; n < 50; ++n) temps.push_back(file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  for (const auto& temp : temps) WriteRaw(temp, half);
  LogCapture log;
  Preferences prefs(file);
  EXPECT_EQ(prefs.GetInt("lives"), 3);
  prefs.SetInt("lives", 4);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(file).GetInt("lives"), 4);
  // The store leaves temp files it did not write as they are; clearing them is left to the world
  // that holds the data folder's lock.
  for (const auto& temp : temps) EXPECT_EQ(ReadFile(temp), half) << temp;
  EXPECT_TRUE(log.errors.empty());
}

TEST(Preferences, FailedSaveLeavesTheOldFileWhole) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  Preferences prefs(file);
  prefs.SetInt("lives", 3);
  ASSERT_TRUE(prefs.Save());
  const auto before = ReadFile(file);

  // A disk that is full after a few bytes: the temp file's write fails before the rename.
  prefs.SetInt("lives", 4);
  LogCapture log;
  {
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that Save can report.
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; with the hard one unchanged, the old value can be put back
    // without privileges.
    rlimit full = old;
    full.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    EXPECT_FALSE(prefs.Save());
    // The limit holds for the whole process, so it is lifted before anything else is written or
    // checked.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, signal);
  }
  EXPECT_EQ(log.errors.size(), 1u);
  // Still dirty, so a later save tries the new value again.
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(Preferences(file).GetInt("lives"), 3);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "the temp file is removed";
}

TEST(Preferences, SaveThatKeepsFailingIsReportedOnceAndRetriedLessAndLessOften) {
  // First try at 0 s, then 1, 3, 7, 15, 31, 63, 123, and every 60 s from there.
  struct Case {
    double fixedAt, savedAt;
  };
  // The save comes at the first try at or after the repair: fixed at 3.25 it has missed the try at
  // 3 and waits for 7; fixed at 130 it has missed 123 and waits for 183.
  const Case cases[] = {{0.5, 1}, {1, 1}, {2, 3}, {3.25, 7}, {100, 123}, {130, 183}, {200, 243}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixedAt);
    TempDir dir;
    // A data folder that is a regular file stops every user, root included.
    WriteRaw(dir / "data", "not a folder");
    const auto file = dir / "data" / "prefs.json";
    Preferences prefs(file);
    prefs.SetInt("lives", 3);
    LogCapture log;
    double savedAt = -1;
    // Steps of 0.25 are exact in binary, so now reaches each fixedAt exactly and the == below can
    // match. savedAt stays -1 until a save succeeds.
    for (double now = 0; now < 400 && savedAt < 0; now += 0.25) {
      // The repair comes before the try of the same moment, which is why a folder fixed at 1 is
      // saved to at 1.
      if (now == c.fixedAt) {
        std::filesystem::remove(dir / "data");
        std::filesystem::create_directory(dir / "data");
      }
      prefs.SaveIfDue(now);
      if (!prefs.dirty()) savedAt = now;
    }
    EXPECT_EQ(savedAt, c.savedAt);
    // One error in all, though the case fixed at 200 goes through nine failed tries first.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("Not a directory"), std::string::npos) << log.errors[0];
    EXPECT_EQ(Preferences(file).GetInt("lives"), 3);
  }
}

}  // namespace
}  // namespace engine
