// The touch controls on every shape of screen a phone or tablet has: apart, inside the
// safe area, big enough for a fingertip, and with labels that fit. Needs no display: the
// labels are measured with the game's own font.
#include <gtest/gtest.h>

#include <imgui.h>

#include <sstream>
#include <vector>

#include "engine/input/TouchSource.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/TouchOverlay.h"

namespace engine {
namespace {

// Member order matters: the atlas must exist before the font is loaded into it, and the
// constructor body then builds it so that text can be measured without a graphics context.
struct Fonts {
  ImFontAtlas atlas;
  ImFont* bold = LoadInterfaceFont(atlas, "DejaVuSans-Bold.ttf");
  Fonts() { atlas.Build(); }
};

// Areas that only touch do not overlap: one from 0 to 10 and another from 10 to 20 share a width
// of 0.
bool Overlap(const Rect& a, const Rect& b) {
  const Rect i = a.Intersect(b);
  return i.width > 0 && i.height > 0;
}

bool Inside(const Rect& inner, const Rect& outer) {
  // Allows for float rounding where a control sits exactly on the edge of its area.
  const float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
         inner.yMax() <= outer.yMax() + e;
}

TEST(TouchOverlay, ControlsStayApartInsideTheSafeAreaWithLabelsThatFit) {
  struct Case {
    Vec2 size;
    float unitsPerMm;  // 0: the display does not say
    Rect safe;
    TouchLayoutOptions options;
    bool fingertip = true;  // room enough for 9 mm buttons
  };
  const TouchLayoutOptions big{1.5f, false}, small{0.75f, false}, left{1, true};
  // The last screen is about 51 by 38 mm (320 / 6.3 by 240 / 6.3), so it is let off the button
  // minimum and needs only half the stick radius.
  const Case cases[] = {
      {{1280, 720}, 0, {}, {}},
      {{720, 1280}, 0, {}, {}},
      {{720, 1280}, 0, {}, big},
      {{2340, 1080}, 16.5f, {90, 0, 2160, 1040}, {}},  // notch on the left, gesture bar below
      {{1080, 2340}, 16.5f, {0, 90, 1080, 2200}, {}},
      {{1080, 2340}, 16.5f, {0, 90, 1080, 2200}, big},
      {{1080, 2340}, 16.5f, {}, left},
      {{3200, 1440}, 20.0f, {}, big},
      {{1440, 3200}, 20.0f, {}, small},
      {{1920, 1080}, 3.8f, {}, {}},  // a desktop monitor at 96 dpi
      {{320, 240}, 0, {}, {}},
      {{320, 240}, 0, {}, big},
      {{240, 320}, 0, {}, left},
      {{320, 240}, 6.3f, {}, {}, false},  // a 2-inch screen: smaller than a fingertip allows
  };
  Fonts fonts;
  ASSERT_NE(fonts.bold, nullptr);
  for (const Case& c : cases) {
    std::ostringstream name;
    name << c.size.x << "x" << c.size.y << " at " << c.unitsPerMm << "/mm, scale " << c.options.scale
         << (c.options.leftHanded ? " left" : "");
    SCOPED_TRACE(name.str());
    TouchSource touch;
    touch.SetScreenSize(c.size);
    touch.SetUnitsPerMm(c.unitsPerMm);
    touch.SetSafeArea(c.safe);
    touch.SetLayoutOptions(c.options);
    // The scale and safe area are read back from the screen, not taken from the case, since a case
    // may leave either unset and the limits below need the values in use.
    const float mm = touch.screen().UnitsPerMm();
    const Rect safe = touch.screen().SafeArea();

    const TouchStick rest = touch.stickRest();
    // The round stick is stood in for by its bounding square, which makes the overlap check
    // slightly stricter than the circle needs.
    std::vector<Rect> areas{{rest.centre.x - rest.radius, rest.centre.y - rest.radius, rest.radius * 2, rest.radius * 2}};
    EXPECT_TRUE(Inside(areas[0], safe)) << "the stick's resting area";
    EXPECT_GE(rest.radius, 6 * mm * (c.fingertip ? 1 : 0.5f));
    const std::vector<TouchLabel> labels = LayOutTouchLabels(touch, *fonts.bold);
    ASSERT_EQ(labels.size(), 4u);
    for (const TouchLabel& l : labels) {
      SCOPED_TRACE(l.control);
      EXPECT_TRUE(Inside(l.button, safe));
      EXPECT_TRUE(Inside(l.text, l.button)) << "the label fits";
      // At 16.5 units per mm the 2 mm rule asks for 33; at 3.8 it would give only 7.6, so the
      // floor of 11 takes over.
      EXPECT_GE(l.fontSize, std::max(11.0f, 2.0f * mm)) << "the label can be read";
      if (c.fingertip) {
        EXPECT_GE(l.button.height, kTouchButtonMinMm * mm - 0.01f);
        EXPECT_GE(l.button.width, kTouchButtonMinMm * mm - 0.01f);
      }
      // The buttons are under the one thumb, the stick under the other.
      const bool onLeft = l.button.center().x < c.size.x * 0.5f;
      EXPECT_EQ(onLeft, c.options.leftHanded);
      areas.push_back(l.button);
    }
    // Compares each pair once: the stick and four buttons make 10 pairs.
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(Overlap(areas[i], areas[j])) << i << " and " << j;
  }
}

TEST(TouchOverlay, ButtonsPlacedInTheFileStayWhereTheFileSaysAndTheRestAreLaidOut) {
  TouchSource touch;
  touch.SetScreenSize({1000, 500});
  InputSettings settings;
  // The file gives fractions of the screen: 0.1 of 1000 by 500 becomes 100 across and 50 down.
  // Buttons it does not name must land in the right half.
  settings.touch.buttons["Jump"] = {0.1f, 0.1f, 0.1f, 0.1f};
  touch.Configure(settings);
  for (const TouchButton& b : touch.buttons()) {
    if (b.control == "Jump") EXPECT_EQ(b.rect, (Rect{100, 50, 100, 50}));
    else EXPECT_GT(b.rect.x, 500) << b.control;
  }
}

TEST(TouchOverlay, ADimmedButtonStaysWhereItWasAndStillPresses) {
  TouchSource touch;
  const std::vector<TouchButton> before = touch.buttons();
  touch.SetDimmed("Unhide", true);
  const std::vector<TouchButton> after = touch.buttons();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(before[i].rect, after[i].rect);
    EXPECT_EQ(after[i].dimmed, after[i].control == "Unhide");
    // Pressing in the middle of the dimmed button shows that dimming changes only its look: the
    // touch must still reach the sampled frame as a press.
    if (after[i].control == "Unhide") touch.TouchDown(1, after[i].rect.center());
  }
  InputFrame frame;
  touch.Sample(frame);
  EXPECT_EQ(frame.down.count("Unhide"), 1u);
}

}  // namespace
}  // namespace engine
