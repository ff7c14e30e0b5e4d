// Menus with the keyboard or a gamepad alone: the focus stays in the topmost panel, moves
// to the nearest control in the direction pressed, steps sliders and clicks buttons.
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct Focus : UiFixture {
  // A panel of the heads-up display with one button, and a menu panel over it:
  //   [a] [b]
  //   [c] [slider]
  GameObject& hud = Place("hud", {0, 0, 1280, 720});
  // Created after hud on the same canvas, which puts it on top while it is active.
  GameObject& menu = Place("menu", {0, 0, 1280, 720});
  CallCounter& calls = world->activeScene().CreateObject("calls").AddComponent<CallCounter>();
  Button& pause = AddButton("pause", {1200, 20, 60, 60}, hud);
  Button& a = AddButton("a", {100, 100, 200, 60}, menu);
  Button& b = AddButton("b", {400, 110, 200, 60}, menu);
  Button& c = AddButton("c", {100, 300, 200, 60}, menu);
  Slider& slider = Place("slider", {400, 300, 200, 40}, &menu).AddComponent<Slider>();

  Focus() {
    hud.AddComponent<Panel>();
    menu.AddComponent<Panel>();
    slider.maxValue = 10;
  }
  // Every button reports to the one counter, so hits tells that a click happened but not which
  // button took it.
  Button& AddButton(const std::string& name, const Rect& r, GameObject& parent) {
    auto& button = Place(name, r, &parent).AddComponent<Button>();
    button.onClick.Add(calls.Call());
    return button;
  }
  // Down and up are both queued before the step, so a whole key press falls within one frame.
  void Key(const std::string& key) {
    input.keyboardMouse().KeyDown(key);
    input.keyboardMouse().KeyUp(key);
    Step();
  }
  void Pad(const std::string& button) {
    input.gamepad().ButtonDown(button);
    input.gamepad().ButtonUp(button);
    Step();
  }
  uint64_t Id(const Component& c) const { return c.InstanceId(); }
};

TEST_F(Focus, ArrowsMoveToTheNearestControlThatWayWithinTheTopmostPanel) {
  Step();
  EXPECT_EQ(ui.focused(), 0u) << "no focus until a key asks for it";
  Key("Down");
  EXPECT_EQ(ui.focused(), Id(a)) << "the first press shows the first control";
  struct Move {
    const char* key;
    const Component* to;
  };
  // Each row starts from where the one before ended. The second Right stays on b because the only
  // control further right, pause, belongs to the panel underneath; Left on c stays put because
  // nothing lies that way.
  const Move moves[] = {{"Right", &b}, {"Right", &b}, {"Down", &slider}, {"Up", &b}, {"Left", &a},
                        {"Down", &c},  {"Left", &c},  {"Right", &slider}, {"Up", &b}};
  for (const Move& m : moves) {
    Key(m.key);
    EXPECT_EQ(ui.focused(), Id(*m.to)) << m.key;
  }
  menu.SetActive(false);
  Step();
  Key("Down");
  EXPECT_EQ(ui.focused(), Id(pause)) << "with the menu closed the panel under it has the focus";
}

TEST_F(Focus, SlidersStepAndButtonsClickFromTheKeyboardOrTheGamepad) {
  // The first press only shows the focus on a, the second moves it to c, and Right then reaches
  // the slider.
  Pad("DPad Down");
  Pad("DPad Down");
  Pad("DPad Right");
  ASSERT_EQ(ui.focused(), Id(slider));
  EXPECT_FLOAT_EQ(slider.value(), 0) << "arriving moves nothing";
  // The same button that moved the focus here now changes the value, by 10 / 20 = 0.5.
  Pad("DPad Right");
  EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "a twentieth of the range";
  // From 0.5 the value goes to 1, back to 0.5 and then to 0. The focus stays on the slider
  // throughout, since Left and Right step it instead of leaving it.
  Key("Right");
  Key("Left");
  Key("Left");
  EXPECT_FLOAT_EQ(slider.value(), 0);
  Key("Return");
  EXPECT_EQ(calls.hits, 0) << "a slider has nothing to click";
  // Up moves from the slider to b, the button the gamepad then clicks.
  Key("Up");
  Pad("A");
  EXPECT_EQ(calls.hits, 1);
  // Switched off while it holds the focus, b must both ignore Return and lose the focus.
  b.interactable = false;
  Key("Return");
  EXPECT_EQ(calls.hits, 1);
  EXPECT_NE(ui.focused(), Id(b)) << "a button that cannot be used is no place for the focus";
}

}  // namespace
}  // namespace engine::testing
