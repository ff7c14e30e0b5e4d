// The options panel on every shape of screen it meets: a phone held either way, a long
// phone, a tablet, a desktop. Every control and text lies on the screen, apart from every
// other, its label inside it, and no text is drawn too small to read. And the touch
// buttons give way while the panel is up, so a tap reaches the panel.
#include <sstream>

#include "engine/level/BuildList.h"
#include "engine/ui/Text.h"
#include "tests/options/DeviceTest.h"

namespace game::testing {
namespace {

// Edges that meet, give or take the float rounding of a scaled layout, do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect i = a.Intersect(b);
  return i.width > 0.01f && i.height > 0.01f;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  const float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
         inner.yMax() <= outer.yMax() + e;
}

class PanelFit : public DeviceTest {
 protected:
  void SetUp() override {
    engine::InstallBuildList(*world, engine::ReadBuildList(CRYPT_SOURCE_DIR "/levels/build.json"));
    world->Get<engine::UiSystem>();
  }
  void ShowOn(const engine::Vec2& screen) {
    world->Get<engine::UiSystem>().SetScreenSize(screen);
    in().touch().SetScreenSize(screen);
    Steps(2);
  }
  engine::Rect RectOf(const engine::GameObject& obj) {
    return engine::LayoutOf(obj, world->Get<engine::UiSystem>().screenSize()).rect;
  }
  float PixelsOf(const engine::GameObject& obj) {
    return engine::LayoutOf(obj, world->Get<engine::UiSystem>().screenSize()).scale;
  }
};

TEST_F(PanelFit, EveryControlIsOnScreenApartAndLegible) {
  // Below this many pixels a line of the panel's text cannot be read on any screen.
  constexpr float kSmallestText = 14;
  const engine::Vec2 sizes[] = {{1280, 720}, {720, 1280}, {2340, 1080}, {1080, 2340}, {3200, 1440},
                                {1440, 3200}, {1024, 768},  {768, 1024},  {1920, 1080}, {1000, 1000}};
  ASSERT_TRUE(world->scenes().LoadNow("MainMenu"));
  Steps(2);
  Get<engine::Button>("optionsButton").Click();
  for (const engine::Vec2& size : sizes) {
    std::ostringstream name;
    name << size.x << "x" << size.y;
    SCOPED_TRACE(name.str());
    ShowOn(size);
    const engine::GameObject& panel = Obj("options/optionsPanel");
    ASSERT_TRUE(panel.activeSelf());
    const engine::Rect screen{0, 0, size.x, size.y};
    const std::vector<engine::GameObject*> parts = panel.ChildObjects();
    ASSERT_GT(parts.size(), 40u);
    for (size_t i = 0; i < parts.size(); ++i) {
      const engine::GameObject& part = *parts[i];
      const engine::Rect rect = RectOf(part);
      EXPECT_TRUE(Inside(rect, screen)) << part.levelId() << " runs off the screen";
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(rect, RectOf(*parts[j]))) << part.levelId() << " overlaps " << parts[j]->levelId();
      for (const engine::GameObject* label : part.ChildObjects())
        EXPECT_TRUE(Inside(RectOf(*label), rect)) << label->levelId() << " sticks out of " << part.levelId();
    }
    auto legible = [&](const engine::GameObject& obj) {
      if (const auto* text = obj.GetComponent<engine::Text>()) {
        EXPECT_GE(text->fontSize * PixelsOf(obj), kSmallestText) << obj.levelId() << " is too small to read";
      }
    };
    for (const engine::GameObject* part : parts) {
      legible(*part);
      for (const engine::GameObject* label : part->ChildObjects()) legible(*label);
    }
  }
}

TEST_F(PanelFit, TheTouchButtonsGiveWayToMenus) {
  ASSERT_TRUE(world->scenes().LoadNow("MainMenu"));
  Steps(2);
  EXPECT_TRUE(in().touch().buttons().empty()) << "nobody to steer in the main menu";

  Load("Crypt_Level", CRYPT_SOURCE_DIR "/levels/sandbox.json");
  ShowOn({720, 1280});
  Tap("objectiveClose");
  EXPECT_FALSE(in().touch().buttons().empty()) << "the player is steered";
  Tap("pauseButton");
  Tap("pauseOptionsButton");
  ASSERT_TRUE(Obj("options/optionsPanel").activeSelf());
  EXPECT_TRUE(in().touch().buttons().empty()) << "the game stands still under its menus";
  // Back lies where the Use button is drawn in play.
  Tap("options/optionsBack");
  EXPECT_FALSE(Obj("options/optionsPanel").activeSelf());
  EXPECT_TRUE(Obj("pausePanel").activeSelf());
  Tap("resumeButton");
  EXPECT_FALSE(in().touch().buttons().empty());
}

}  // namespace
}  // namespace game::testing
