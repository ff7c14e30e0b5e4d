#pragma once
// The save fixture (tests/fixtures/save/vault.json): one saveable object of every kind
// around a save manager. The key (id 1) is an item; the door (2) is key-locked and held by
// the padlock (4); the lamp (3) is switchable; the marker (5) a trigger event; the spare
// (6) an item that stays inactive, so it never registers. The board's row of three cells
// has b0 (10) home, the hole (12) in the middle and b1 (11) on the hole's home, so one
// slide of b1 solves it, which switches the gate off.
#include <pugixml.hpp>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "game/level/SaveGameManager.h"
#include "tests/support/LevelTest.h"

namespace game::testing {

class SaveVault : public engine::testing::LevelTest {
 protected:
  static constexpr const char* kLevel = CRYPT_SOURCE_DIR "/tests/fixtures/save/vault.json";

  void SetUp() override { StartLevel(); }

  // Loads the level afresh and runs its first frame, where the restore happens.
  void StartLevel() {
    Load("Vault", kLevel);
    Steps(1);
  }
  void Continue() {
    prefs().SetInt(kLoadGameKey, 1);
    StartLevel();
  }

  engine::Preferences& prefs() { return world->Get<engine::Preferences>(); }
  SaveGameManager& manager() { return Get<SaveGameManager>("saver"); }
  std::string SavePath() { return world->Get<engine::AppServices>().DataFile("save.xml").string(); }
  std::string FileText() { return engine::ReadFile(SavePath()).value_or("(no file)"); }
  void WriteSave(const std::string& text) { ASSERT_TRUE(engine::WriteFileAtomic(SavePath(), text)); }
  bool Gone(const std::string& id) { return world->activeScene().FindByLevelId(id) == nullptr; }
  size_t Logged(const std::string& message) { return Count("log", "message", message); }
};

}  // namespace game::testing
