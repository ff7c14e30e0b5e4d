#pragma once
// The front-end fixture (tests/fixtures/frontend): the boot scene at index 0, "MainMenu"
// at index 1, an empty "Crypt_Level", the loading scene, the template menu and a loading
// scene that starts the game. The panels and buttons carry no layout; the menu has a click
// and a looping music source and a spinner.
#include <string>

#include "engine/level/BuildList.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "tests/support/LevelTest.h"

namespace game::testing {

class FrontEnd : public engine::testing::LevelTest {
 protected:
  static constexpr const char* kBuild = CRYPT_SOURCE_DIR "/tests/fixtures/frontend/build.json";

  void SetUp() override {
    engine::InstallBuildList(*world, engine::ReadBuildList(kBuild));
    // Play events leave the game only when it is online.
    world->Get<engine::AppServices>().SetInternetReachable(true);
  }
  // Opens a scene afresh and runs its first frame (the start steps).
  void Open(const std::string& scene) {
    ASSERT_TRUE(world->scenes().LoadNow(scene));
    Steps(1);
  }

  engine::Preferences& prefs() { return world->Get<engine::Preferences>(); }
  const std::string& Scene() { return world->scenes().activeSceneName(); }
  bool Shown(const std::string& id) { return Obj(id).activeSelf(); }
  size_t Clicks() { return Count("sound", "clip", "click"); }
  size_t Links(const std::string& url) { return Count("link", "url", url); }
  void Seconds(float s) { Steps(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace game::testing
