// Where the marker for a target goes: over it on screen, at the edge towards it otherwise.
#include <gtest/gtest.h>

#include "engine/ui/OffscreenIndicator.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

TEST(OffscreenIndicator, MarksTargetsAheadAtTheSideAndBehind) {
  testing::TestWorld world;
  GameObject& camera = world->activeScene().CreateObject("camera");
  camera.transform().SetPosition({0, 1, 0});
  const Vec2 screen{1280, 720};
  const float margin = 20;
  const Mat4 vp = PerspectiveViewProjection(camera.transform(), 60, screen.x / screen.y, 0.1f, 100);
  // At 10 m, 1 m off the view axis lies 0.1 / tan(30 degrees) of the half height (360 px) off centre.
  const float pixelsPerMetre = 0.1f / std::tan(30 * kDeg2Rad) * 360;

  struct Case {
    const char* what;
    Vec3 target;
    bool onScreen;
    Vec2 position;
    float angle;
  };
  for (const Case& c : {
           Case{"ahead", {0, 1, 10}, true, {640, 360}, 90},
           Case{"ahead, up and right", {2, 2, 10}, true, {640 + 2 * pixelsPerMetre, 360 - pixelsPerMetre}, 90},
           Case{"to the right", {10, 1, 1}, false, {1260, 360}, 0},
           Case{"to the left", {-10, 1, 1}, false, {20, 360}, 180},
           Case{"overhead", {0, 20, 1}, false, {640, 20}, -90},
           Case{"right behind", {0, 1, -10}, false, {640, 700}, 90},
           Case{"behind, to the right", {5, 1, -10}, false, {1260, 360}, 0},
       }) {
    const Indicator m = ComputeIndicator(c.target, vp, screen, margin);
    EXPECT_EQ(m.onScreen, c.onScreen) << c.what;
    EXPECT_NEAR(m.position.x, c.position.x, 0.01f) << c.what;
    EXPECT_NEAR(m.position.y, c.position.y, 0.01f) << c.what;
    EXPECT_NEAR(m.angle, c.angle, 0.01f) << c.what;
  }

  // Turned to face the target, the one to the right is ahead.
  camera.transform().SetEulerAngles({0, 90, 0});
  const Mat4 turned = PerspectiveViewProjection(camera.transform(), 60, screen.x / screen.y, 0.1f, 100);
  EXPECT_TRUE(ComputeIndicator({10, 1, 0}, turned, screen, margin).onScreen);

  GameObject& target = world->activeScene().CreateObject("target");
  target.transform().SetPosition({10, 1, 0});
  auto& indicator = target.AddComponent<OffscreenIndicator>();
  indicator.offScreenOnly = true;
  EXPECT_FALSE(indicator.Compute(turned, screen, margin)) << "hidden while on screen";
  EXPECT_TRUE(indicator.Compute(vp, screen, margin));
}

}  // namespace
}  // namespace engine
