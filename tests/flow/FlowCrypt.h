#pragma once
// The level-flow fixture (tests/fixtures/flow): a corridor along +X. The key (x 5) and the
// lantern (x 8) are the first two task objects, the final point (x 33, behind the vault
// door at x 30) the third. The trap point (x 15) arms the cage at x 18; the 3x3 puzzle
// board (x 25) is two slides from solved (b4, then b7) and opens the vault. Every panel
// starts hidden. "MainMenu" is an empty scene after the level in the build list.
#include "engine/level/BuildList.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "game/level/GameManager.h"
#include "tests/support/LevelTest.h"

namespace game::testing {

class FlowCrypt : public engine::testing::LevelTest {
 protected:
  static constexpr const char* kBuild = CRYPT_SOURCE_DIR "/tests/fixtures/flow/build.json";

  void SetUp() override {
    engine::InstallBuildList(*world, engine::ReadBuildList(kBuild));
    // Play events leave the game only when it is online.
    world->Get<engine::AppServices>().SetInternetReachable(true);
    BootAds();
    StartLevel();
  }
  // As in the game, the ads manager comes up in an earlier scene and has its services
  // running by the time the level starts, so the level's events are sent from its start.
  void BootAds() {
    Load("Boot", CRYPT_SOURCE_DIR "/tests/fixtures/ads/boot.json");
    Steps(2 * 60 + 2);
  }
  // Loads the level afresh and runs its first frame (the start steps).
  void StartLevel() {
    ASSERT_TRUE(world->scenes().LoadNow("FlowCrypt"));
    Steps(1);
  }

  GameManager& manager() { return Get<GameManager>("level"); }
  int TaskCounter() { return world->Get<engine::Preferences>().GetInt("TaskCounter", 0); }
  bool Shown(const std::string& id) { return Obj(id).activeSelf(); }
  size_t Events(const std::string& name) { return Count("analytics", "name", name); }
  size_t Clicks() { return Count("sound", "clip", "click"); }
  void Seconds(float s) { Steps(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace game::testing
