// The task chain on screen: each task object reports its text, the counter moves with the
// chained pick-ups, the character picture follows it, and a hint switches the current
// task's marker on and keeps the arrow down.
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/player/Inventory.h"
#include "tests/flow/FlowCrypt.h"

namespace game::testing {
namespace {

// Each test acts on the running level through its manager or the inventory, then reads the result
// back from the stored counter, the traced events and the shown objects. A pick-up raises the
// counter first, and the next task then reports its text and object to the manager, so the event
// it sends carries the new number. The counter lives in the preferences and falls again on a drop,
// while the text on screen stays. No advert can be shown in the hint test, so the tests call
// showIndicator directly to get the hint itself.
TEST_F(FlowCrypt, APickUpRaisesTheCounterBeforeTheNextTaskReports) {
  EXPECT_TRUE(Shown("adsArrow")) << "the first task has no hint yet";
  Inventory& inv = Get<Inventory>("player");
  inv.AddItem(1, &Obj("key"));
  EXPECT_EQ(TaskCounter(), 1);
  EXPECT_EQ(Events("task_complete1"), 1u);
  EXPECT_EQ(Get<engine::Text>("taskText").text, "Find the lantern");
  EXPECT_EQ(manager().item.get(), &Obj("lantern"));
  inv.DropItem();
  EXPECT_EQ(TaskCounter(), 0);
  EXPECT_FALSE(Shown("lantern"));
  EXPECT_EQ(Get<engine::Text>("taskText").text, "Find the lantern") << "a drop restores nothing on screen";
}

TEST_F(FlowCrypt, TheCharacterPictureChangesAfterTheFourthTask) {
  const auto& picture = Get<engine::Image>("character").sprite;
  ASSERT_TRUE(picture);
  // The values 3 and 4 sit on either side of the change of picture. Each pass stores a counter and
  // reports a task again, because the picture is chosen when a task reports.
  for (const auto& [counter, sprite] : {std::pair{0, "boy"}, {3, "boy"}, {4, "boyOlder"}, {15, "boyOlder"}}) {
    world->Get<engine::Preferences>().SetInt("TaskCounter", counter);
    manager().SetTaskText("Find the key", &Obj("key"));
    EXPECT_EQ(Get<engine::Image>("character").sprite->name, sprite) << "counter " << counter;
    // The level's own start has already reported once with counter 0, so the first pass makes it
    // two; the other numbers are reported here for the first time.
    EXPECT_EQ(Events("task_complete" + std::to_string(counter)), counter == 0 ? 2u : 1u);
  }
}

TEST_F(FlowCrypt, AHintKeepsTheArrowDownWheneverItsTaskReportsAgain) {
  manager().ShowPanel("ads");
  manager().ShowAds();
  EXPECT_EQ(Events("hint_task0"), 1u) << "sent though no advert could be shown";
  EXPECT_TRUE(Shown("adsArrow")) << "no advert, no reward";

  manager().showIndicator();
  EXPECT_FALSE(Shown("adsArrow"));
  EXPECT_FALSE(Shown("adsPanel"));
  EXPECT_TRUE(Get<engine::OffscreenIndicator>("key").enabled());
  // Switching the key off and on makes its task report again, which the second task_complete0
  // proves. The arrow must stay down through that repeat.
  Obj("key").SetActive(false);
  Obj("key").SetActive(true);
  EXPECT_EQ(Events("task_complete0"), 2u);
  EXPECT_FALSE(Shown("adsArrow"));
  manager().SetTaskText("Find the lantern", &Obj("lantern"));
  EXPECT_TRUE(Shown("adsArrow")) << "the next task has no hint of its own";
  manager().SetTaskText("", nullptr);
  EXPECT_FALSE(Shown("adsArrow")) << "nothing to point at";
}

TEST_F(FlowCrypt, TheHintMarksTheTaskObjectOnScreenAndAtTheEdge) {
  auto& ui = world->Get<engine::UiSystem>();
  ui.SetScreenSize({1280, 720});
  const auto& key = Get<engine::OffscreenIndicator>("key");
  // Rebuilds the projection from the camera, runs one frame so that the draw list is made with it,
  // then looks for the item whose source is the key's indicator. It gives null when the key has no
  // marker.
  const auto marker = [&]() -> const engine::UiDrawItem* {
    ui.SetViewProjection(engine::PerspectiveViewProjection(Obj("cam").transform(), 60, 16.0f / 9.0f, 0.05f, 50));
    Steps(1);
    for (const auto& item : ui.drawList())
      if (item.kind == engine::UiDrawKind::Indicator && item.source == key.InstanceId()) return &item;
    return nullptr;
  };
  EXPECT_EQ(marker(), nullptr) << "no marker before the hint";
  manager().showIndicator();
  Obj("player").transform().SetPosition({5, 1, 0});  // the key ahead
  ASSERT_NE(marker(), nullptr);
  EXPECT_TRUE(marker()->onScreen);
  // Moving from z 0 to z 4 takes the player past the key. The marker must still be drawn, now
  // flagged as off screen.
  Obj("player").transform().SetPosition({5, 1, 4});  // the key behind
  ASSERT_NE(marker(), nullptr);
  EXPECT_FALSE(marker()->onScreen);
}

TEST_F(FlowCrypt, WithoutTheAdsManagerTheHintOnlyClicks) {
  world->Destroy(*world->persistentScene().FindByLevelId("ads"));
  Steps(1);
  manager().ShowAds();
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_EQ(Events("hint_task0"), 0u);
}

TEST_F(FlowCrypt, TheAdsManagerOutlivesTheLevelAndItsLaterCopies) {
  // The address is kept to show that the same object survives the reload, not an equal
  // replacement.
  AdsManager* first = AdsManager::Of(*world).get();
  ASSERT_NE(first, nullptr);
  StartLevel();
  EXPECT_EQ(AdsManager::Of(*world).get(), first);
  EXPECT_EQ(world->activeScene().FindObjectOfType<AdsManager>(true), nullptr) << "the level's copy removed itself";
  world->Get<engine::AppServices>().SetInternetReachable(false);
  manager().GameOver();
  EXPECT_EQ(Events("game_over"), 0u) << "offline, nothing leaves the game";
}

}  // namespace
}  // namespace game::testing
