// The level manager's screen flow: panels by exact name, the hint text on and off line,
// pause, game over, the reveal, completion, restart, the way back to the menu, the audio
// switches, and which manager is the live one.
#include "engine/audio/AudioSource.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "tests/flow/FlowCrypt.h"

namespace game::testing {
namespace {

// Drives the live GameManager of the corridor level through its public calls and checks what
// follows: panels shown or hidden, the time scale, stored preferences, and the events and clicks
// in the trace. The fixture boots the ads scene, loads the level and runs one frame, so each test
// begins with the start steps done. Time then advances by explicit steps, 60 to the second, which
// lets a test stop just before and just after a change. The task counter lives in the preferences
// and outlasts a reload, while scene objects do not, so they are looked up again by id after a
// restart.
TEST_F(FlowCrypt, TheLevelStartsWithTheObjectiveAndTheFirstTask) {
  EXPECT_EQ(GameManager::Of(*world).get(), &manager());
  EXPECT_TRUE(Shown("objective"));
  EXPECT_TRUE(Shown("key"));
  EXPECT_EQ(Get<engine::Text>("taskText").text, "Find the key");
  EXPECT_EQ(Events("task_complete0"), 1u);
  EXPECT_TRUE(Get<engine::AudioSource>("musicSource").isPlaying());
  EXPECT_EQ(Clicks(), 0u) << "showing the objective at start makes no click";
}

TEST_F(FlowCrypt, PanelNamesAreExact) {
  struct Case {
    const char* name;
    bool adsShown, objectiveShown;
    size_t clicks;
  };
  // A name that differs in case or by a trailing space changes nothing and makes no click. Of the
  // exact names, showobjective is the silent one.
  const Case cases[] = {
      {"Ads", false, true, 0},          {"", false, true, 0},           {"ads ", false, true, 0},
      {"HideObjective", false, true, 0}, {"ads", true, true, 1},         {"crossads", false, true, 1},
      {"hideobjective", false, false, 1}, {"showobjective", false, true, 0},
  };
  for (const Case& c : cases) {
    Obj("adsPanel").SetActive(false);
    Obj("objective").SetActive(true);
    // The closing name starts with its panel open and the showing name with its panel hidden; from
    // the common starting state both would pass even if ShowPanel did nothing.
    if (std::string(c.name) == "crossads") Obj("adsPanel").SetActive(true);
    if (std::string(c.name) == "showobjective") Obj("objective").SetActive(false);
    // Clicks add up over the whole trace, so each case is measured against the count just before
    // its call.
    const size_t before = Clicks();
    manager().ShowPanel(c.name);
    EXPECT_EQ(Shown("adsPanel"), c.adsShown) << '"' << c.name << '"';
    EXPECT_EQ(Shown("objective"), c.objectiveShown) << '"' << c.name << '"';
    EXPECT_EQ(Clicks() - before, c.clicks) << '"' << c.name << '"';
  }
}

TEST_F(FlowCrypt, TheHintPanelSaysWhetherTheGameIsOnline) {
  manager().ShowPanel("ads");
  EXPECT_EQ(Get<engine::Text>("adsText").text, "Watch Video Ads  And Get Hint To \r\n Complete your Task...");
  world->Get<engine::AppServices>().SetInternetReachable(false);
  // The panel is closed and opened again after the connection drops, so this checks the text
  // chosen on opening, not a change while the panel is up.
  manager().ShowPanel("crossads");
  manager().ShowPanel("ads");
  EXPECT_TRUE(Shown("adsPanel"));
  EXPECT_EQ(Get<engine::Text>("adsText").text, "No Internet Connection");
}

TEST_F(FlowCrypt, GameOverRepeatsAndLeavesThePausePanel) {
  manager().PauseGame();
  manager().GameOver();
  manager().GameOver();
  EXPECT_EQ(Events("game_over"), 2u) << "no guard: each call reports";
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_TRUE(Shown("pausePanel"));
  EXPECT_TRUE(Shown("gameFailed"));
  // Resuming undoes the pause alone: time runs again and the pause panel goes, while the game-over
  // panel stays up.
  manager().ResumeGame();
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_FALSE(Shown("pausePanel"));
  EXPECT_TRUE(Shown("gameFailed"));
}

TEST_F(FlowCrypt, PauseHoldsTheRevealAndResumeLetsItComplete) {
  // A counter other than 0 is needed for the reset at the end to show.
  world->Get<engine::Preferences>().SetInt("TaskCounter", 2);
  manager().ShowSkelton();
  EXPECT_TRUE(Shown("fade"));
  Seconds(0.5f);
  manager().PauseGame();
  // 600 frames at time scale 0 add nothing to the fade, which stays at the 30 frames it had.
  Seconds(10);
  EXPECT_FALSE(Shown("skeleton")) << "held in the fade";
  manager().ResumeGame();
  // 36 more frames make 66, past the 60 of the one-second fade, so the skeleton has been up for
  // about 6 frames here.
  Seconds(0.6f);
  EXPECT_TRUE(Shown("skeleton"));
  EXPECT_TRUE(Shown("skeletonCam"));
  EXPECT_FALSE(Shown("player"));
  EXPECT_FALSE(Shown("controls"));
  // About 6 + 210 = 216 of the skeleton's 240 frames; the 30 frames after the next check bring it
  // to about 246.
  Seconds(3.5f);
  EXPECT_FALSE(Shown("gameComplete")) << "the skeleton shows for 4 s";
  Seconds(0.5f);
  EXPECT_TRUE(Shown("gameComplete"));
  EXPECT_FALSE(Shown("fade"));
  // The trailing space is part of the event's name, and the count compares names exactly.
  EXPECT_EQ(Events("game_complete "), 1u);
  EXPECT_EQ(TaskCounter(), 0);
  EXPECT_EQ(world->time().timeScale(), 0.0f);
}

TEST_F(FlowCrypt, RestartKeepsTheCounterAndCompletionResetsIt) {
  world->Get<engine::Preferences>().SetInt("TaskCounter", 2);
  // Game over freezes time, so the scale of 1 checked below has to come from the restart.
  manager().GameOver();
  Get<GameManager>("level").RestartGame();
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  // Checked before any step, while the old scene is still the loaded one.
  EXPECT_TRUE(Shown("loading"));
  Steps(2);  // the reload at the end of the frame, then the new level's start
  EXPECT_FALSE(Shown("gameFailed"));
  EXPECT_TRUE(Shown("finalPoint")) << "the level starts again at the task that was current";
  EXPECT_FALSE(Shown("key"));
  EXPECT_EQ(Get<engine::Text>("taskText").text, "Reach the altar");
  EXPECT_EQ(TaskCounter(), 2);

  // Completion resets the stored counter, so the restart that follows begins at the key and not at
  // the final point.
  manager().GameCompleted();
  EXPECT_EQ(TaskCounter(), 0);
  manager().RestartGame();
  Steps(2);
  EXPECT_TRUE(Shown("key"));
  EXPECT_FALSE(Shown("finalPoint"));
}

TEST_F(FlowCrypt, TheLoadingBarIsPacedByFramesNotByTheLoad) {
  // The load is made much longer than the bar's run, so that a bar following the load would still
  // be far from full when this one is.
  world->scenes().SetAsyncFrames(120);
  manager().BackToHome();
  EXPECT_TRUE(Shown("loading"));
  world->time().SetTimeScale(0);  // the bar does not wait for game time
  // The first step comes with the call, one more each frame: the 51st fills it.
  Steps(49);
  // One step from the call and 49 from the frames make 50, which is one short of full.
  EXPECT_LT(Get<engine::Image>("loadBar").fillAmount(), 1.0f);
  EXPECT_GT(Get<engine::Image>("loadBar").fillAmount(), 0.99f);
  Steps(1);
  EXPECT_EQ(Get<engine::Image>("loadBar").fillAmount(), 1.0f);
  Steps(30);
  EXPECT_EQ(Get<engine::Image>("loadBar").fillAmount(), 1.0f) << "and stays full";
  // 49 + 1 + 30 + 40 = 120 frames since the call, the length set for the load, so the menu is now
  // the active scene.
  Steps(40);
  EXPECT_EQ(world->activeScene().name(), "MainMenu");
}

TEST_F(FlowCrypt, TheAudioSwitchesAreStoredInverted) {
  // A stored 1 means off and a 0 means on, for both switches.
  world->Get<engine::Preferences>().SetInt("SoundOn", 1);
  world->Get<engine::Preferences>().SetInt("musicOn", 1);
  manager().PauseGame();
  manager().ResumeGame();
  manager().ShowPanel("ads");
  manager().ShowAds();
  EXPECT_EQ(Clicks(), 0u);
  // The music was already playing when the preference was written, and the write alone does not
  // stop it; it stops with the MusicEnable call.
  EXPECT_TRUE(Get<engine::AudioSource>("musicSource").isPlaying());
  manager().MusicEnable();
  EXPECT_FALSE(Get<engine::AudioSource>("musicSource").isPlaying());
  // The sound switch takes effect at the next click, without a reload.
  world->Get<engine::Preferences>().SetInt("SoundOn", 0);
  manager().PauseGame();
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(FlowCrypt, ASecondManagerIsNeitherLiveNorRemoved) {
  auto& second = world->activeScene().CreateObject("second").AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Of(*world).get(), &manager());
  // Removing the second manager must not clear the record of the live one.
  world->Destroy(second.gameObject());
  Steps(1);
  EXPECT_EQ(GameManager::Of(*world).get(), &manager());
  world->Destroy(Obj("level"));
  Steps(1);
  // No other manager is left to take over, so the lookup comes back empty. manager() cannot be
  // used here, since its object is gone.
  EXPECT_FALSE(GameManager::Of(*world));
}

}  // namespace
}  // namespace game::testing
