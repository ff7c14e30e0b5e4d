// Where the save and the checkpoint go: beside prefs.json in the data folder, whether the
// folder was given relative to the working folder, absolute, or is the fallback used
// without a home folder; and a save.xml put there is the one a continued game restores.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformWorld.h"
#include "game/level/SaveGameManager.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Runs the test from `folder`, as a player starting the game there would.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(old_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path old_;
};

// The vault level's first frame, with the player continuing the saved game or not.
std::unique_ptr<engine::World> StartVault(const fs::path& dataDir, bool continueGame) {
  engine::WorldConfig config;
  config.app.dataDir = dataDir;
  auto world = engine::MakeWorld(config);
  world->trace().KeepInMemory(true);
  auto& prefs = world->Get<engine::Preferences>();
  prefs.SetInt(kLoadGameKey, continueGame ? 1 : 0);
  // Not a restart: the save, not the checkpoint, is what comes back.
  prefs.DeleteKey(kCheckpointKey);
  world->scenes().LoadNow(engine::SceneEntry{"Vault", [](engine::Scene& s) {
                                               engine::LoadLevelFile(s, CRYPT_SOURCE_DIR "/tests/fixtures/save/vault.json");
                                             }});
  world->Step(1.0f / 60);
  // Removals take effect at the end of the frame after the restore's.
  world->Step(1.0f / 60);
  return world;
}

SaveGameManager& Manager(engine::World& world) {
  return *world.activeScene().FindByLevelId("saver")->GetComponent<SaveGameManager>();
}

bool Logged(engine::World& world, const std::string& message) {
  for (const auto& line : world.trace().Of("log"))
    if (line.value("message", "") == message) return true;
  return false;
}

TEST(SaveFolder, SaveAndCheckpointSitBesidePrefsInEveryKindOfDataFolder) {
  struct Case {
    const char* name;
    // The --data-dir given, from the working folder; empty: none, and no home folder.
    fs::path given;
    bool absolute;
    // Where the files must be, from the working folder.
    fs::path folder;
  };
  const Case cases[] = {
      {"relative", "keep", false, "keep"},
      {"relative, nested", "a/b", false, "a/b"},
      {"absolute", "abs", true, "abs"},
      {"no home folder", "", false, "crypt-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TempDir work;
    const WorkingFolder here(work.path());
    const engine::ScopedEnv home("HOME", std::nullopt);
    const engine::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const fs::path given = c.absolute ? work / c.given : c.given;
    const fs::path folder = work / c.folder;
    {
      auto world = StartVault(given, false);
      ASSERT_TRUE(Manager(*world).Save());
      ASSERT_TRUE(Manager(*world).Checkpoint());
      ASSERT_TRUE(world->Get<engine::Preferences>().Save());
      EXPECT_TRUE(Logged(*world, (folder / "save.xml").string())) << "the log names the file written";
    }
    for (const char* file : {"save.xml", "checkpoint.xml", "prefs.json"})
      EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    EXPECT_FALSE(fs::exists(folder / c.folder)) << "the folder is not doubled";

    // A save put in the folder by hand is the one a continued game restores: one without
    // records removes every saveable object.
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "save.xml", "<gen />"));
    auto world = StartVault(given, true);
    EXPECT_EQ(world->activeScene().FindByLevelId("key"), nullptr) << "the save was not restored";
  }
}

}  // namespace
}  // namespace game::testing
