/*
 * Runs the app's services against a temporary folder and judges them by what they leave behind:
 * trace records, captured warnings and errors, and files. Links are mostly judged headless; two
 * tests switch that off and point PATH into the temporary folder, so that the link opener found
 * there, or not found, is the test's own. The last tests cover quitting, text files in the data
 * folder and the choice of that folder from the environment.
 */
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/platform/AtomicFile.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"

namespace engine {
namespace {

// The data folder is a subfolder that does not exist yet, so a test can see when it gets created.
AppConfig Config(const TempDir& dir, bool headless = true) {
  AppConfig config;
  config.dataDir = dir / "data";
  config.headless = headless;
  return config;
}

TEST(AppServices, OpensOnlyWebLinks) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/a?b=1&c=%20#top", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"-x", false},
      {"https://a b", false},
      {"ftp://x", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://x\n", false},
      {"https://x\x7f", false},
      {"https://caf\xc3\xa9.fr", false},
      {" https://x", false},
  };
  TempDir dir;
  Trace trace;
  trace.KeepInMemory(true);
  AppServices app(Config(dir), &trace);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied for each row, so the count below is of this link alone.
    trace.Clear();
    LogCapture log;
    EXPECT_EQ(app.OpenLink(c.url), c.opened);
    const auto links = trace.Of("link");
    ASSERT_EQ(links.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(links[0]["url"], c.url);
    }
    EXPECT_EQ(log.warnings.size(), c.opened ? 0u : 1u);
  }
}

TEST(AppServices, StartsXdgOpenWithTheUrlAsOneArgument) {
  TempDir dir;
  const auto seen = dir / "seen.txt";
  ASSERT_TRUE(WriteFileAtomic(dir / "bin" / "xdg-open",
                              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + seen.string() + "'\n"));
  std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  const ScopedEnv path("PATH", (dir / "bin").string());
  AppServices app(Config(dir, false));

  const std::string url = "https://example.com/?q=$(touch${IFS}pwned);x=`id`&y='z'";
  ASSERT_TRUE(app.OpenLink(url));
  int status = 0;
  // The opener runs as a child process; waiting for it to end makes sure its output is complete
  // before it is read.
  ASSERT_GT(::wait(&status), 0);
  // A count of 1 and the unchanged text show that no shell split or expanded the link.
  EXPECT_EQ(ReadFile(seen), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(AppServices, LinkOpenerThatCannotStartIsAWarning) {
  TempDir dir;
  // The folder is empty, so no xdg-open can be found on this PATH.
  const ScopedEnv path("PATH", dir.path().string());
  Trace trace;
  trace.KeepInMemory(true);
  AppServices app(Config(dir, false), &trace);
  LogCapture log;
  EXPECT_FALSE(app.OpenLink("https://example.com"));
  EXPECT_EQ(log.warnings.size(), 1u);
  // The link passed the check and is traced although its opener failed; a refused link leaves no
  // record.
  EXPECT_EQ(trace.Of("link").size(), 1u);
}

TEST(AppServices, QuitIsTracedOnce) {
  TempDir dir;
  Trace trace;
  trace.KeepInMemory(true);
  AppServices app(Config(dir), &trace);
  EXPECT_FALSE(app.QuitRequested());
  app.Quit();
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_EQ(trace.Of("quit").size(), 1u);
}

TEST(AppServices, TextFilesLiveInTheDataFolder) {
  TempDir dir;
  AppServices app(Config(dir));
  // Checked before DataDir() is called, since that call creates the folder and the constructor
  // does not.
  EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  EXPECT_TRUE(std::filesystem::is_directory(app.DataDir()));

  ASSERT_TRUE(app.WriteText("saves/slot1.json", "{}"));
  EXPECT_EQ(ReadFile(dir / "data" / "saves" / "slot1.json"), "{}");
  EXPECT_EQ(app.ReadText("saves/slot1.json"), "{}");
  EXPECT_TRUE(app.FileExists("saves/slot1.json"));
  EXPECT_FALSE(app.FileExists("saves"));
  EXPECT_FALSE(app.FileExists("missing.json"));
  EXPECT_EQ(app.ReadText("missing.json"), std::nullopt);

  // A path into the temporary folder is written where it points, not below the data folder.
  ASSERT_TRUE(app.WriteText(dir / "elsewhere.txt", "x"));
  EXPECT_EQ(ReadFile(dir / "elsewhere.txt"), "x");

  LogCapture log;
  // slot1.json is a regular file, so nothing can be created beneath it.
  EXPECT_FALSE(app.WriteText("saves/slot1.json/inside", "x"));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AppServices, DefaultDataDirFollowsTheDesktopRules) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::filesystem::path expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and HOME decides; with no usable HOME
  // either, the result is a relative folder.
  const Case cases[] = {
      {"/xdg", "/home/p", "/xdg/crypt"},
      {"", "/home/p", "/home/p/.local/share/crypt"},
      {"relative", "/home/p", "/home/p/.local/share/crypt"},
      {std::nullopt, "/home/p", "/home/p/.local/share/crypt"},
      {std::nullopt, std::nullopt, "crypt-data"},
      {std::nullopt, "", "crypt-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), c.expected);
  }
}

}  // namespace
}  // namespace engine
