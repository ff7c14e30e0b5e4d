// The main menu: the audio switches and their buttons, one panel at a time with a click on
// every press, the links, quitting, the reset task counter, the spinner and Play.
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/StoreLinks.h"
#include "tests/frontend/FrontEnd.h"

namespace game::testing {
namespace {

// Opens the menu scene and calls the manager's press handlers directly, then compares panels,
// button states, stored switches, clicks and links with what each press should give. The switches
// are stored inverted, 0 for on and 1 for off, and a missing key counts as on. The menu reads them
// when its scene starts, so a test that stores its own values has to open the scene again. Clicks
// and links are counted from a trace that keeps growing, which is why the table tests compare
// counts before and after a press.
class Menu : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    // Stored before the scene opens, since the menu's start sets it back to 0; a value other than
    // 0 shows that the reset took place.
    prefs().SetInt("TaskCounter", 6);  // back from a level half done
    Open("MainMenu");
  }
  // Looked up on each call, so it also finds the new manager after a test opens the scene again.
  MainMenuManager& menu() { return Get<MainMenuManager>("menu"); }
  bool Interactable(const std::string& id) { return Get<engine::Button>(id).interactable; }
  bool MusicPlaying() { return Get<engine::AudioSource>("music").isPlaying(); }
  // Which of the six panels are shown, in a fixed order.
  std::string Panels() {
    // Joining all the shown names lets one comparison check the hidden panels too: with two open,
    // the result would be "mainPanel loading" and match no single name.
    std::string shown;
    for (const char* id : {"mainPanel", "exitPanel", "morePanel", "ratePanel", "settingPanel", "loading"})
      if (Shown(id)) shown += std::string(shown.empty() ? "" : " ") + id;
    return shown;
  }
};

TEST_F(Menu, AnEmptyStoreStartsWithSoundAndMusicOnAndTheFirstTask) {
  // The fallback of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(prefs().GetInt("TaskCounter", -1), 0);
  // The button that can be pressed is the one that would change the state: while sound is on, only
  // soundOff is.
  EXPECT_TRUE(Interactable("soundOff"));
  EXPECT_TRUE(Interactable("musicOff"));
  EXPECT_FALSE(Interactable("soundOn"));
  EXPECT_FALSE(Interactable("musicOn"));
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(Get<engine::Image>("loadBar").fillAmount(), 0.0f);
  EXPECT_EQ(Panels(), "mainPanel");
}

TEST_F(Menu, StoredSwitchesAreReadInvertedAtStart) {
  prefs().SetInt("SoundOn", 1);
  prefs().SetInt("musicOn", 1);
  // SetUp has already opened the menu with nothing stored, so it is opened again to read these
  // values.
  Open("MainMenu");
  EXPECT_TRUE(Interactable("soundOn"));
  EXPECT_FALSE(Interactable("soundOff"));
  EXPECT_TRUE(Interactable("musicOn"));
  EXPECT_FALSE(Interactable("musicOff"));
  EXPECT_FALSE(MusicPlaying());
}

TEST_F(Menu, TheSettingSwitchesClickAfterTheyAreStored) {
  // The rows run in order on one menu, so each row's expected state builds on the rows before it.
  // For example, "ok" changes no switch and still expects the musicOn value of 1 left by
  // "musicoff". A new row in the middle can change what the later ones should expect.
  const struct {
    const char* value;
    size_t clicks;
    int sound, music;  // the stored keys, -1 when never written
    bool soundOnInteractable, musicOnInteractable, musicPlaying;
  } presses[] = {
      {"soundoff", 0, 1, -1, true, false, true},  // silent: the switch is off before the click
      {"soundoff", 0, 1, -1, true, false, true},
      {"soundon", 1, 0, -1, false, false, true},
      {"musicoff", 1, 0, 1, false, true, false},  // the music stops at once
      {"ok", 1, 0, 1, false, true, false},
      {"SoundOff", 1, 0, 1, false, true, false},  // unlisted: only the click
      {"musicon", 1, 0, 0, false, false, true},
  };
  menu().MainMenuBtnClick("setting");
  for (const auto& p : presses) {
    const size_t before = Clicks();
    menu().SettingBtnClick(p.value);
    EXPECT_EQ(Clicks() - before, p.clicks) << p.value;
    EXPECT_EQ(prefs().GetInt("SoundOn", -1), p.sound) << p.value;
    EXPECT_EQ(prefs().GetInt("musicOn", -1), p.music) << p.value;
    EXPECT_EQ(Interactable("soundOn"), p.soundOnInteractable) << p.value;
    EXPECT_EQ(Interactable("soundOff"), !p.soundOnInteractable) << p.value;
    EXPECT_EQ(Interactable("musicOn"), p.musicOnInteractable) << p.value;
    EXPECT_EQ(Interactable("musicOff"), !p.musicOnInteractable) << p.value;
    EXPECT_EQ(MusicPlaying(), p.musicPlaying) << p.value;
  }
}

TEST_F(Menu, OkReturnsFromTheSettingsWithoutRestartingTheMusic) {
  menu().MainMenuBtnClick("setting");
  // Counts how often the music has started so far; returning to the main panel must not add a
  // start.
  const size_t started = Count("sound", "clip", "music");
  menu().SettingBtnClick("ok");
  EXPECT_EQ(Panels(), "mainPanel");
  EXPECT_EQ(Count("sound", "clip", "music"), started);
}

TEST_F(Menu, EachHandlerShowsOnePanelAndClicks) {
  // Kept in a variable that outlives the table, because a row holds only a pointer into this
  // string.
  const std::string store = StorePageLink("com.crypt.game");
  const struct {
    void (MainMenuManager::*handler)(const std::string&);
    const char* from;  // the panel the press is made on
    const char* value;
    const char* panels;
    const char* link;  // opened by the press, if any
  } cases[] = {
      {&MainMenuManager::MainMenuBtnClick, "mainPanel", "setting", "settingPanel", ""},
      {&MainMenuManager::MainMenuBtnClick, "mainPanel", "moregame", "morePanel", ""},
      {&MainMenuManager::MainMenuBtnClick, "mainPanel", "exit", "exitPanel", ""},
      {&MainMenuManager::MainMenuBtnClick, "mainPanel", "rateus", "ratePanel", ""},
      {&MainMenuManager::MainMenuBtnClick, "mainPanel", "Setting", "mainPanel", ""},
      {&MainMenuManager::MoreBtnClick, "morePanel", "yes", "mainPanel", kDeveloperPageLink},
      {&MainMenuManager::MoreBtnClick, "morePanel", "no", "mainPanel", ""},
      {&MainMenuManager::MoreBtnClick, "morePanel", "ok", "morePanel", ""},
      {&MainMenuManager::RateBtnClick, "ratePanel", "yes", "mainPanel", store.c_str()},
      {&MainMenuManager::RateBtnClick, "ratePanel", "no", "mainPanel", ""},
      {&MainMenuManager::RateBtnClick, "ratePanel", "Yes", "ratePanel", ""},
      {&MainMenuManager::ExitBtnClick, "exitPanel", "no", "mainPanel", ""},
      {&MainMenuManager::ExitBtnClick, "exitPanel", "yes ", "exitPanel", ""},
  };
  for (const auto& c : cases) {
    // Sets the starting panel by hand, so that a row does not depend on where the last one ended.
    // Converting to std::string makes this compare the text and not the pointers.
    for (const char* id : {"mainPanel", "exitPanel", "morePanel", "ratePanel", "settingPanel"})
      Obj(id).SetActive(id == std::string(c.from));
    const size_t clicks = Clicks(), links = world->trace().Of("link").size();
    (menu().*c.handler)(c.value);
    const std::string what = std::string(c.from) + " \"" + c.value + '"';
    EXPECT_EQ(Panels(), c.panels) << what;
    EXPECT_EQ(Clicks() - clicks, 1u) << what;
    EXPECT_EQ(world->trace().Of("link").size() - links, *c.link ? 1u : 0u) << what;
    // The count covers the whole test, and each link belongs to a single row, so a total of 1 also
    // shows that no other row opened it.
    if (*c.link) {
      EXPECT_EQ(Links(c.link), 1u) << what;
    }
  }
  // Checked after the whole table, so none of its rows may ask to quit, not even "yes " with its
  // trailing space. The real "yes" is kept out of the table for this reason.
  EXPECT_FALSE(world->Get<engine::AppServices>().QuitRequested());
  menu().ExitBtnClick("yes");
  EXPECT_TRUE(world->Get<engine::AppServices>().QuitRequested());
}

TEST_F(Menu, TheStorePageCarriesTheApplicationIdAsOneQueryValue) {
  EXPECT_EQ(StorePageLink("com.crypt.game"), "https://play.google.com/store/apps/details?id=com.crypt.game");
  // The space, & and = are percent-encoded, so an id that holds them cannot begin a second query
  // parameter.
  EXPECT_EQ(StorePageLink("a b&c=d"), "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd");
}

TEST_F(Menu, TheDecorationSpinsAboutItsOwnForwardAxisWhileActive) {
  auto& spinner = Obj("spinner").transform();
  const engine::Vec3 forward = spinner.forward(), up = spinner.up();
  // This runs 54 frames, so the spinner turns 100 degrees a second. After a quarter turn the old
  // and new up directions are at right angles, and their dot product is 0.
  Seconds(0.9f);  // 90 degrees
  EXPECT_NEAR(glm::dot(spinner.forward(), forward), 1.0f, 1e-4f) << "it turns about its own forward";
  EXPECT_NEAR(glm::dot(spinner.up(), up), 0.0f, 1e-3f);
  Obj("spinner").SetActive(false);
  const engine::Vec3 stopped = spinner.up();
  Seconds(0.5f);
  EXPECT_NEAR(glm::dot(spinner.up(), stopped), 1.0f, 1e-5f);
}

TEST_F(Menu, PlayReportsTheEventAndLoadsTheLevelBehindAFramePacedBar) {
  // The menu scene of the fixture has no advert manager, so the test adds the one that sends the
  // event.
  auto& ads = world->activeScene().CreateObject("ads").AddComponent<AdsManager>();
  // Events leave once the analytics service has answered its readiness check.
  ASSERT_TRUE(StepUntil([&] { return ads.dependencyStatus == 0; }, 180));
  // Holds the load back for 30 frames, leaving time to read the bar before the scene changes.
  world->scenes().SetAsyncFrames(30);
  menu().MainMenuBtnClick("menuplay");
  EXPECT_EQ(Panels(), "loading");
  EXPECT_EQ(Count("analytics", "name", "game_play"), 1u);
  EXPECT_FLOAT_EQ(Get<engine::Image>("loadBar").fillAmount(), 0.02f) << "the first step comes with the press";
  Steps(10);
  // One step of 0.02 came with the press and ten more with the frames: 11 times 0.02 is 0.22.
  EXPECT_FLOAT_EQ(Get<engine::Image>("loadBar").fillAmount(), 0.22f);
  EXPECT_TRUE(StepUntil([&] { return Scene() == "Crypt_Level"; }, 30));
}

TEST_F(Menu, WithoutTheAdManagerPlayStillLoadsTheLevel) {
  // Makes sure the fixture really lacks the manager, as the test would otherwise prove nothing.
  ASSERT_FALSE(AdsManager::Of(*world));
  menu().MainMenuBtnClick("menuplay");
  EXPECT_TRUE(StepUntil([&] { return Scene() == "Crypt_Level"; }, 30));
  EXPECT_EQ(world->trace().Of("analytics").size(), 0u);
}

}  // namespace
}  // namespace game::testing
