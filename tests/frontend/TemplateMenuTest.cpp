// The template menu and its loading scene: the sliders' first-run values and what they
// change, New Game and Continue handing the level over through the preferences, and the
// loading scene's bar and fallbacks.
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/SceneLoader.h"
#include "tests/frontend/FrontEnd.h"
#include "tests/platform/LogCapture.h"

namespace game::testing {
namespace {

// Opens the template menu and the loading scenes and reads what the sliders and Continue leave in
// the preferences, the audio volume and the look scale. The menu and the loader share no objects:
// the menu stores the scene's name and whether to load a save, and the loader reads the name back
// once its own scene is open. Values a scene reads at its start must therefore be stored before it
// is opened.
class Template : public FrontEnd {
 protected:
  float Slider(const std::string& id) { return Get<engine::Slider>(id).value(); }
  float Volume() { return world->Get<engine::Audio>().volume(); }
  float LookScale() { return world->Get<engine::Input>().lookScale(); }
};

TEST_F(Template, TheFirstRunStoresFiftyAndOneAndLeavesContinueOff) {
  prefs().SetInt("HasSaveGame", 2);
  world->time().SetTimeScale(0);
  Open("TemplateMenu");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_EQ(Slider("sensitivity"), 50.0f);
  EXPECT_EQ(Slider("volume"), 1.0f);
  // The defaults are written back as well as shown, so a later read no longer finds the keys
  // missing.
  EXPECT_EQ(prefs().GetFloat("Sensitivity", 0), 50.0f);
  EXPECT_EQ(prefs().GetFloat("Volume", 0), 1.0f);
  EXPECT_FALSE(Get<engine::Button>("continue").interactable) << "only 1 announces a save";
  EXPECT_EQ(Volume(), 1.0f);
  EXPECT_EQ(LookScale(), 1.0f);
}

TEST_F(Template, StoredSettingsShowAndApplyAndTheSlidersChangeThem) {
  prefs().SetFloat("Volume", 0.25f);
  prefs().SetFloat("Sensitivity", 100);
  prefs().SetInt("HasSaveGame", 1);
  Open("TemplateMenu");
  EXPECT_EQ(Slider("volume"), 0.25f);
  EXPECT_EQ(Volume(), 0.25f);
  // The look scale is the sensitivity over 50, so 100 gives 2, and the 25 set below gives 0.5.
  EXPECT_EQ(LookScale(), 2.0f);
  EXPECT_TRUE(Get<engine::Button>("continue").interactable);

  // Moving a slider stores its value and applies it at once, without opening the menu again.
  Get<engine::Slider>("sensitivity").SetValue(25);
  EXPECT_EQ(prefs().GetFloat("Sensitivity", 0), 25.0f);
  EXPECT_EQ(LookScale(), 0.5f);
  Get<engine::Slider>("volume").SetValue(0.5f);
  EXPECT_EQ(prefs().GetFloat("Volume", 0), 0.5f);
  EXPECT_EQ(Volume(), 0.5f);
}

TEST_F(Template, NewGameAndContinueHandTheLevelToTheLoadingScene) {
  const struct {
    int state;
    int loadGame;  // -1: nothing happens
  } cases[] = {{0, 0}, {1, 1}, {2, -1}, {-1, -1}};
  for (const auto& c : cases) {
    // Clears what the previous case stored; a LoadGame key left behind would fail the check that
    // nothing is written during the wait.
    prefs().DeleteAll();
    Open("TemplateMenu");
    world->scenes().SetAsyncFrames(30);
    Get<MainMenu>("menu").StartGame(c.state);
    Seconds(1.9f);
    EXPECT_FALSE(prefs().HasKey("LoadGame")) << "the menu waits 2 s";
    // 1.9 s and 0.2 s bracket the two-second wait.
    Seconds(0.2f);
    if (c.loadGame < 0) {
      EXPECT_FALSE(prefs().HasKey("LoadGame")) << c.state;
      EXPECT_EQ(Scene(), "TemplateMenu") << c.state;
      continue;
    }
    EXPECT_EQ(prefs().GetInt("LoadGame", -1), c.loadGame) << c.state;
    EXPECT_EQ(prefs().GetString("SceneName"), "Crypt_Level") << c.state;
    ASSERT_EQ(Scene(), "LoadScene") << c.state;
    // The load reports 0.9 x its share of the 30 frames done; the bar shows that over 0.9,
    // a thirtieth more each frame.
    float bar = Get<engine::Image>("bar").fillAmount();
    for (int frame = 0; frame < 10; ++frame) {
      Steps(1);
      const float next = Get<engine::Image>("bar").fillAmount();
      EXPECT_NEAR(next - bar, 1.0f / 30.0f, 1e-4f) << c.state;
      bar = next;
    }
    EXPECT_TRUE(StepUntil([&] { return Scene() == "Crypt_Level"; }, 30)) << c.state;
  }
}

TEST_F(Template, AStartingLoaderOpensTheMainMenuWhateverSceneNameHolds) {
  prefs().SetString("SceneName", "Crypt_Level");
  // This scene's loader is the one that starts the game, so it passes over the valid name stored
  // above.
  Open("StartLoader");
  EXPECT_EQ(Get<SceneLoader>("loader").sceneName, "MainMenu");
  EXPECT_TRUE(StepUntil([&] { return Scene() == "MainMenu"; }, 20));
}

TEST_F(Template, ALoaderWithNoSceneToOpenGoesBackToTheMainMenu) {
  // An empty name and a misspelled one end the same way: one error naming what was stored, then
  // the main menu.
  for (const char* stored : {"", "Crypt_Levle"}) {
    // Made anew for each name, so the single error expected below belongs to this load alone.
    engine::LogCapture log;
    prefs().SetString("SceneName", stored);
    Open("LoadScene");
    EXPECT_TRUE(StepUntil([&] { return Scene() == "MainMenu"; }, 20)) << '"' << stored << '"';
    ASSERT_EQ(log.errors.size(), 1u) << '"' << stored << '"';
    EXPECT_NE(log.errors[0].find("no scene \"" + std::string(stored) + "\" to open"), std::string::npos) << log.errors[0];
  }
  prefs().DeleteKey("SceneName");
  // Loaded without the frame that Open adds, so the loader is looked at just as the load leaves
  // it.
  ASSERT_TRUE(world->scenes().LoadNow("LoadScene"));
  EXPECT_EQ(Get<SceneLoader>("loader").sceneName, "") << "never stored reads as empty";
}

}  // namespace
}  // namespace game::testing
