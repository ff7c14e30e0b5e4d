// The interface components' own rules: fill amounts and slider values stay in range, a
// slider reports changes only, panels are traced even when a scene starts with them hidden.
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct Widgets : UiFixture {
  WorldLoadContext ctx{*world};
  // Sets a field the way level data does, through the reader registered for the type, so a test
  // can compare that path with the setter. The field name must be registered, because the lookup
  // result is dereferenced at once.
  void SetField(Component& c, const std::string& field, const Json& value) {
    TypeRegistry::Get().Of(c)->FindField(field)->read(c, value, ctx);
  }
};

TEST_F(Widgets, FillAmountStaysWithinZeroAndOne) {
  auto& image = canvas.AddComponent<Image>();
  for (auto [set, expected] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
    image.SetFillAmount(set);
    EXPECT_EQ(image.fillAmount(), expected) << set;
  }
  SetField(image, "fillAmount", 3);
  EXPECT_EQ(image.fillAmount(), 1.0f) << "level data goes through the same clamp";
}

TEST_F(Widgets, ASliderClampsAndReportsOnlyChanges) {
  auto& slider = canvas.AddComponent<Slider>();
  auto& counter = canvas.AddComponent<CallCounter>();
  slider.onValueChanged.Add(counter.Call());
  struct Case {
    float set, value;
    int calls;
  };
  // One slider runs through all the cases, so their order matters and calls is a running total. 7
  // clamps to 1 and counts as a change; 2 clamps to 1 again and adds no call.
  for (const Case& c : {Case{0.5f, 0.5f, 1}, Case{0.5f, 0.5f, 1}, Case{7, 1, 2}, Case{2, 1, 2}, Case{-1, 0, 3}}) {
    TypeRegistry::Get().Call(slider, "SetValue", c.set);
    EXPECT_EQ(slider.value(), c.value) << c.set;
    EXPECT_EQ(counter.hits, c.calls) << c.set;
  }
  // The slider stands at 0 here, so 0.75 is a real change and the unchanged count is down to the
  // path taken.
  SetField(slider, "value", 0.75);
  EXPECT_EQ(slider.value(), 0.75f);
  EXPECT_EQ(counter.hits, 3) << "level data sets the value without reporting it";
}

TEST_F(Widgets, APanelHiddenWhenItsSceneLoadsIsTracedWhenShown) {
  GameObject* menu = nullptr;
  world->scenes().LoadNow(SceneEntry{"menu", [&](Scene& scene) {
                                       menu = &scene.CreateObject("pause menu");
                                       menu->SetLevelId("pauseMenu");
                                       menu->AddComponent<Panel>();
                                       // Hidden while the scene is still being built, so the panel
                                       // has not been active in a loaded scene before the first
                                       // SetActive(true).
                                       menu->SetActive(false);
                                     }});
  menu->SetActive(true);
  menu->SetActive(false);
  const auto lines = world->trace().Of("active");
  // Just the show and the hide after loading are traced. The assert stops the test before lines is
  // indexed out of range.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["object"], "pauseMenu");
  EXPECT_EQ(lines[0]["active"], true);
  EXPECT_EQ(lines[1]["active"], false);
}

}  // namespace
}  // namespace engine::testing
