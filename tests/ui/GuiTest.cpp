// The immediate GUI: widgets laid out without a window, pressed by their text or by the
// pointer, once.
#include "engine/ui/Gui.h"
#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Lays its buttons out afresh on each OnGui and counts the presses that Button returns. The tests
// step the world, then compare these counts and the draw list with rectangles worked out from the
// sizes given here.
class Menu : public Component {
 public:
  int play = 0, quit = 0;
  void OnGui() override {
    Gui::BeginArea({100, 50, 300, 400});
    if (Gui::Button("Play", 200, 40)) ++play;
    Gui::Space(10);
    Gui::BeginHorizontal();
    // Holds for the buttons drawn after it: Options and Quit get 20, while Play, already drawn,
    // stays at 14.
    Gui::ButtonStyle().fontSize = 20;
    Gui::Button("Options", 100, 30);
    if (Gui::Button("Quit", 80, 30)) ++quit;
    Gui::EndHorizontal();
    Gui::ButtonStyle().fontSize = 14;
    Gui::EndArea();
  }
};

struct ImmediateGui : UiFixture {
  Menu& menu = canvas.AddComponent<Menu>();

  const UiDrawItem& Drawn(const std::string& text) {
    for (const UiDrawItem& item : ui.drawList())
      if (item.kind == UiDrawKind::GuiButton && item.text == text) return item;
    throw std::runtime_error("no button " + text);
  }
};

TEST(Gui, AStyleChangedOutsideOnGuiReachesNothing) {
  const float first = GuiStyle{}.fontSize;
  Gui::ButtonStyle().fontSize = first + 7;
  EXPECT_EQ(Gui::ButtonStyle().fontSize, first) << "the next call, in this world or another";
}

TEST_F(ImmediateGui, ButtonsStackInsideTheirGroupsWithTheStyleInForce) {
  Step();
  EXPECT_EQ(Drawn("Play").rect, (Rect{100, 50, 200, 40}));
  // Below Play: 10 px of space, then the spacing between widgets before the row.
  EXPECT_EQ(Drawn("Options").rect, (Rect{100, 104, 100, 30}));
  // Options starts at x 100 and is 100 wide; 4 px of spacing puts Quit at 204.
  EXPECT_EQ(Drawn("Quit").rect, (Rect{204, 104, 80, 30}));
  EXPECT_EQ(Drawn("Play").fontSize, 14);
  EXPECT_EQ(Drawn("Quit").fontSize, 20);
}

TEST_F(ImmediateGui, AButtonPressedByItsTextReportsThePressOnce) {
  Step();
  ui.PressGuiButton("Quit");
  Step();
  EXPECT_EQ(menu.quit, 1);
  EXPECT_EQ(menu.play, 0);
  EXPECT_TRUE(Drawn("Quit").pressed);
  // A further frame without a press must leave the count at 1.
  Step();
  EXPECT_EQ(menu.quit, 1);
}

TEST_F(ImmediateGui, ThePointerPressesTheButtonItWentDownOn) {
  Step();
  // Inside Quit, which covers x 204 to 284 and y 104 to 134; Play ends at y 90.
  input.script().Click({250, 120});
  Step();
  EXPECT_EQ(menu.quit, 1);
  EXPECT_EQ(menu.play, 0);
}

}  // namespace
}  // namespace engine::testing
