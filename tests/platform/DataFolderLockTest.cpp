/*
 * Checks that one holder at a time owns a data folder, first on the lock alone and then through
 * whole worlds built by MakeWorld with lockDataDir set. A world that finds the folder taken still
 * starts and reads the settings, but its writes are refused. The world that gets the lock also
 * clears out temp files left by interrupted writes.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformWorld.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempDir.h"

namespace engine {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATime) {
  TempDir dir;
  // Held by pointer so that it can be released halfway; the unnamed locks below end with their own
  // statement.
  auto first = std::make_unique<DataFolderLock>(dir / "data");
  EXPECT_EQ(first->state(), State::Held) << first->error();
  EXPECT_EQ(DataFolderLock(dir / "data").state(), State::InUse);
  EXPECT_EQ(DataFolderLock(dir / "other").state(), State::Held);
  first.reset();
  EXPECT_EQ(DataFolderLock(dir / "data").state(), State::Held) << "released with its holder";

  // A regular file in place of the folder leaves no room for the lock file. That gives Unlocked,
  // which is distinct from InUse.
  ASSERT_TRUE(WriteFileAtomic(dir / "file", "x"));
  const DataFolderLock nowhere(dir / "file");
  EXPECT_EQ(nowhere.state(), State::Unlocked);
  EXPECT_NE(nowhere.error().find("crypt.lock"), std::string::npos) << nowhere.error();
}

TEST(DataFolderLock, ASecondGameOnTheFolderWritesNothingThere) {
  TempDir dir;
  WorldConfig config;
  config.app.dataDir = dir / "data";
  config.app.lockDataDir = true;
  auto first = MakeWorld(config);
  ASSERT_TRUE(first->Get<AppServices>().CanWriteData());
  ASSERT_TRUE(first->Get<AppServices>().WriteText("save.xml", "<gen />"));
  first->Get<Preferences>().SetInt("SoundOn", 1);
  ASSERT_TRUE(first->Get<Preferences>().Save());

  // Started after the first world is up, so it hears only what happens from the second one on.
  LogCapture log;
  auto second = MakeWorld(config);
  auto& app = second->Get<AppServices>();
  EXPECT_FALSE(app.CanWriteData());
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("Another crypt is running on the data folder"), std::string::npos);
  EXPECT_FALSE(app.WriteText("save.xml", "<other />"));
  EXPECT_EQ(log.errors.size(), 1u) << "a refused write is not reported as done";
  auto& prefs = second->Get<Preferences>();
  EXPECT_EQ(prefs.GetInt("SoundOn"), 1) << "the first game's settings are read";
  prefs.SetInt("SoundOn", 0);
  EXPECT_FALSE(prefs.Save());
  // The second world goes first, so anything it wrote while closing would show in the files read
  // below.
  second.reset();
  EXPECT_EQ(ReadFile(dir / "data" / "save.xml"), "<gen />");
  first.reset();
  EXPECT_NE(ReadFile(dir / "data" / "prefs.json")->find("\"SoundOn\": 1"), std::string::npos);
}

TEST(DataFolderLock, TheHolderClearsTempFilesThatKilledWritesLeft) {
  TempDir dir;
  const auto data = dir / "data";
  // Both end in ".tmp-", a number, "-" and a number, after a file name.
  const std::vector<std::string> left = {"save.xml.tmp-4242-0", "prefs.json.tmp-17-3"};
  // Each near miss lacks one part: both numbers, the second number, a numeric first one, or the
  // name in front.
  const std::vector<std::string> kept = {"save.xml", "notes.tmp-", "a.tmp-1-", "a.tmp-x-1", ".tmp-1-2"};
  for (const auto& name : left) ASSERT_TRUE(WriteFileAtomic(data / name, "half"));
  for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomic(data / name, "mine"));
  WorldConfig config;
  config.app.dataDir = data;
  config.app.lockDataDir = true;
  auto first = MakeWorld(config);
  for (const auto& name : left) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(ReadFile(data / name), "mine") << name;

  // With the first world alive, such a file may be a write in progress, so the second must not
  // remove it.
  ASSERT_TRUE(WriteFileAtomic(data / left[0], "the first game's own"));
  auto second = MakeWorld(config);
  EXPECT_TRUE(std::filesystem::exists(data / left[0])) << "only the lock's holder clears them";
}

}  // namespace
}  // namespace engine
