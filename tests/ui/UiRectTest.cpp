// UiRect layout through nested parents and the canvas scale.
#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

using UiRectLayout = UiFixture;

TEST_F(UiRectLayout, NestedRectsFollowTheirAnchorsAndTheCanvasScale) {
  GameObject& frame = world->activeScene().CreateObject("frame", &canvas.transform());
  auto& outer = frame.AddComponent<UiRect>();
  outer.anchorMin = Vec2(0);
  outer.anchorMax = Vec2(1);
  outer.sizeDelta = {-100, -100};  // stretched, 50 px in from every edge
  GameObject& badge = world->activeScene().CreateObject("badge", &frame.transform());
  auto& inner = badge.AddComponent<UiRect>();
  // Both anchors on one point means sizeDelta is the badge's full size rather than an inset.
  inner.anchorMin = inner.anchorMax = {1, 0};  // the top-right corner
  inner.pivot = {1, 0};
  inner.anchoredPosition = {-10, 10};
  inner.sizeDelta = {200, 100};
  GameObject& label = world->activeScene().CreateObject("label", &badge.transform());

  struct Case {
    Vec2 screen;
    Rect outer, inner;
  };
  // At 1280x720 the frame's top-right corner is (1230, 50). The offset puts the badge's pivot at
  // (1220, 60), and its width of 200 puts its left edge at 1020. Twice the screen doubles offsets
  // and sizes too.
  for (const Case& c : {
           Case{{1280, 720}, {50, 50, 1180, 620}, {1020, 60, 200, 100}},
           Case{{2560, 1440}, {100, 100, 2360, 1240}, {2040, 120, 400, 200}},
       }) {
    EXPECT_EQ(outer.ScreenRect(c.screen), c.outer) << c.screen.x;
    EXPECT_EQ(inner.ScreenRect(c.screen), c.inner) << c.screen.x;
    EXPECT_EQ(LayoutOf(label, c.screen).rect, c.inner) << "an object without a UiRect fills its parent";
  }
}

TEST_F(UiRectLayout, TheCanvasScaleBlendsWidthAndHeight) {
  auto& scaler = *canvas.GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(scaler.ScaleFactor({1280, 720}), 1.0f);
  // Width alone would give 2 and height alone 1. The blend is their geometric mean, not the
  // average of 1.5.
  EXPECT_FLOAT_EQ(scaler.ScaleFactor({2560, 720}), std::sqrt(2.0f));
  // At 1 only the height counts, and 720 is unscaled.
  scaler.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(scaler.ScaleFactor({2560, 720}), 1.0f);
  scaler.scaleWithScreenSize = false;
  // Half-size screen, yet the factor stays 1 with scaling off.
  EXPECT_FLOAT_EQ(scaler.ScaleFactor({640, 360}), 1.0f);
}

}  // namespace
}  // namespace engine::testing
