// The pointer going down over buttons: only the topmost interactable, active, enabled
// button under it runs its onClick; a button that is not interactable swallows the press.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct Pointer : UiFixture {
  CallCounter& counter = canvas.AddComponent<CallCounter>();
  // Two overlapping buttons; "front" comes later in the hierarchy, so it is on top.
  GameObject& backObject = Place("back", {100, 100, 200, 100});
  GameObject& frontObject = Place("front", {200, 150, 200, 100});
  Button& back = Add(backObject);
  Button& front = Add(frontObject);
  CallCounter& frontCounter = frontObject.AddComponent<CallCounter>();

  Button& Add(GameObject& obj) { return obj.AddComponent<Button>(); }
  Pointer() {
    back.onClick.Add(counter.Call());
    front.onClick.Add(frontCounter.Call());
  }
  // The presses reaching (back, front) for a click at `at`.
  std::pair<int, int> ClickAt(const Vec2& at) {
    counter.hits = frontCounter.hits = 0;
    input.script().Click(at);
    Step();
    return {counter.hits, frontCounter.hits};
  }
};

TEST_F(Pointer, OnlyTheTopmostButtonUnderThePointerIsClicked) {
  EXPECT_EQ(ClickAt({150, 120}), std::make_pair(1, 0)) << "only the back one is there";
  EXPECT_EQ(ClickAt({250, 170}), std::make_pair(0, 1)) << "both are there; the front one is on top";
  EXPECT_EQ(ClickAt({50, 50}), std::make_pair(0, 0));
  Step();
  EXPECT_EQ(counter.hits + frontCounter.hits, 0) << "a click is one frame's";
}

TEST_F(Pointer, AKeptInterfaceLiesUnderTheScenesUnlessItsCanvasSortsAbove) {
  // A kept canvas (as the advert manager's) with a button over the front one.
  GameObject& keptCanvas = MakeCanvas();
  GameObject& keptObject = Place("kept", {200, 150, 200, 100}, &keptCanvas);
  CallCounter& keptCounter = keptObject.AddComponent<CallCounter>();
  Add(keptObject).onClick.Add(keptCounter.Call());
  world->DontDestroyOnLoad(keptCanvas);  // with its child, as a kept object goes
  const auto drawnLast = [&] {
    Step();
    return ui.drawList().back().source;
  };
  EXPECT_EQ(drawnLast(), front.InstanceId()) << "kept objects draw first";
  EXPECT_EQ(ClickAt({250, 170}), std::make_pair(0, 1));
  EXPECT_EQ(keptCounter.hits, 0);

  keptCanvas.GetComponent<Canvas>()->sortingOrder = 1;
  keptObject.transform().SetAsFirstSibling();  // the order is read as the hierarchy changes
  EXPECT_EQ(drawnLast(), keptObject.GetComponent<Button>()->InstanceId());
  EXPECT_EQ(ClickAt({250, 170}), std::make_pair(0, 0)) << "the kept button is on top now";
  EXPECT_EQ(keptCounter.hits, 1);
}

TEST_F(Pointer, AButtonThatIsNotInteractableSwallowsTheClick) {
  front.interactable = false;
  EXPECT_EQ(ClickAt({250, 170}), std::make_pair(0, 0));
  front.Click();
  EXPECT_EQ(frontCounter.hits, 0) << "nor does code click it";
}

TEST_F(Pointer, HiddenOrDisabledButtonsLetTheClickThrough) {
  front.SetEnabled(false);
  EXPECT_EQ(ClickAt({250, 170}), std::make_pair(1, 0));
  front.SetEnabled(true);
  frontObject.SetActive(false);
  EXPECT_EQ(ClickAt({250, 170}), std::make_pair(1, 0));
}

TEST_F(Pointer, TheDrawListShowsTheButtonPressedInItsFrame) {
  ClickAt({250, 170});
  int pressed = 0;
  for (const UiDrawItem& item : ui.drawList())
    if (item.kind == UiDrawKind::Button && item.pressed) {
      ++pressed;
      EXPECT_EQ(item.source, front.InstanceId());
      EXPECT_EQ(item.rect, (Rect{200, 150, 200, 100}));
    }
  EXPECT_EQ(pressed, 1);
}

TEST_F(Pointer, ASliderTakesThePointersPlaceAlongIt) {
  auto& slider = Place("volume", {100, 400, 200, 20}).AddComponent<Slider>();
  slider.maxValue = 10;
  input.script().Click({150, 410});
  Step();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
}

}  // namespace
}  // namespace engine::testing
