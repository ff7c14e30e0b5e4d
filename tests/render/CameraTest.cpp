/*
 * Checks which camera draws, the field of view it draws with, and where a world point lands on the
 * screen. Each test builds its own world and adds cameras through MakeCamera, so the order of
 * those calls is the creation order that settles ties in depth. The player's field of view lives
 * in the world's DisplayOptions, apart from the camera, and overrides the camera's own until it is
 * set back to 0.
 */
#include <gtest/gtest.h>

#include "engine/platform/DisplayOptions.h"
#include "engine/render/Camera.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {
namespace {

Camera& MakeCamera(World& world, const char* name, int depth = 0) {
  GameObject& obj = world.activeScene().CreateObject(name);
  auto& camera = obj.AddComponent<Camera>();
  camera.depth = depth;
  return camera;
}

TEST(Camera, ThePlayersFieldOfViewReplacesTheCamerasOwnWhileSet) {
  TestWorld world;
  Camera& camera = MakeCamera(*world, "player");
  camera.fieldOfView = 70;
  auto screenX = [&] { return camera.WorldToScreenPoint({1, 0, 4}, {1280, 720}).x; };
  const float own = screenX();
  EXPECT_EQ(camera.DrawnFieldOfView(), 70);
  world->Get<DisplayOptions>().SetFieldOfView(90);
  EXPECT_EQ(camera.DrawnFieldOfView(), 90);
  EXPECT_LT(screenX(), own) << "a wider view brings a point off the middle closer to it";
  world->Get<DisplayOptions>().SetFieldOfView(0);
  EXPECT_EQ(screenX(), own);
}

TEST(Camera, TheLastEnabledOfTheHighestDepthDraws) {
  TestWorld world;
  EXPECT_EQ(Camera::Active(*world), nullptr);
  Camera& player = MakeCamera(*world, "player");
  Camera& reveal = MakeCamera(*world, "skeleton camera");
  // Created after player at the same depth 0, this one would win the tie, so it starts switched
  // off.
  reveal.gameObject().SetActive(false);
  Camera& map = MakeCamera(*world, "map camera", 5);
  map.SetEnabled(false);
  EXPECT_EQ(Camera::Active(*world), &player);

  // A cut-scene camera switched on takes over, and hands back when switched off.
  reveal.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Active(*world), &reveal);
  reveal.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Active(*world), &player);

  map.SetEnabled(true);
  reveal.gameObject().SetActive(true);
  // Depth beats order: map at 5 wins over reveal at 0, although reveal was switched on later.
  EXPECT_EQ(Camera::Active(*world), &map);

  world->Destroy(map.gameObject());
  world.Steps(1);
  EXPECT_EQ(Camera::Active(*world), &reveal);
}

TEST(Camera, WorldToScreenPointFollowsTheView) {
  TestWorld world;
  Camera& camera = MakeCamera(*world, "eye");
  camera.transform().SetPosition({1, 2, 3});
  camera.transform().SetEulerAngles({0, 90, 0});  // looking along +X
  const Vec2 screen(1280, 720);

  const Vec3 ahead = camera.WorldToScreenPoint({11, 2, 3}, screen);
  EXPECT_NEAR(ahead.x, 640, 0.01);
  EXPECT_NEAR(ahead.y, 360, 0.01);
  // z is the distance along the view: from x 1 to x 11 is 10. A point behind the eye gives a
  // negative z, as the last check shows.
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  // Right of the view (-Z when facing +X) is right on screen, up is up.
  EXPECT_GT(camera.WorldToScreenPoint({11, 2, 1}, screen).x, 640);
  EXPECT_LT(camera.WorldToScreenPoint({11, 4, 3}, screen).y, 360);
  EXPECT_LT(camera.WorldToScreenPoint({-5, 2, 3}, screen).z, 0);
}

}  // namespace
}  // namespace engine::testing
