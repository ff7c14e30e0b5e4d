/*
 * Draws small scenes to a PNG, reads it back and compares the brightness or colour of chosen
 * spots. The limits are loose, so small differences between drivers do not matter. Each test is
 * skipped where there is no display, and checks the picture's width before looking up pixels by
 * position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "tests/render/RenderTestUtil.h"
#include "tests/render/SceneBuilder.h"

namespace engine::testing {
namespace {

TEST(Screenshot, FlashlightLightsTheMiddleWhileTheCornersStayDark) {
  CRYPT_REQUIRE_DISPLAY();
  TestWorld world;
  const Corridor corridor = BuildCorridor(*world);
  const Picture shot = Screenshot(world, 640, 360);
  ASSERT_EQ(shot.width, 640);

  float darkest = 255, brightest = 0;
  // Samples a grid of 16 by 9 spots, 40 pixels apart, to prove that something was drawn before the
  // beam itself is judged.
  for (int y = 20; y < 360; y += 40)
    for (int x = 20; x < 640; x += 40) {
      darkest = std::min(darkest, shot.Brightness(x, y, 8));
      brightest = std::max(brightest, shot.Brightness(x, y, 8));
    }
  EXPECT_GT(brightest - darkest, 60) << "the picture is blank or uniform";

  // Where the beam meets the crate.
  const Transform& beam = corridor.flashlight->transform();
  // The beam starts at (0.2, 1.4, 0) and points slightly down; 3.6 along it is z 3.54, right at
  // the crate's front face at 4 - 0.45 = 3.55.
  const Vec3 spot = corridor.camera->WorldToScreenPoint(beam.position() + beam.forward() * 3.6f, {640, 360});
  const float centre = shot.Brightness(static_cast<int>(spot.x), static_cast<int>(spot.y), 40);
  const float corners[] = {shot.Brightness(20, 20, 40), shot.Brightness(620, 20, 40), shot.Brightness(20, 340, 40),
                           shot.Brightness(620, 340, 40)};
  // A corner of brightness 20, for example, needs a centre above 50.
  for (float corner : corners) EXPECT_LT(corner * 2 + 10, centre);
}

TEST(Screenshot, FogSwallowsWhatIsFarAway) {
  CRYPT_REQUIRE_DISPLAY();
  TestWorld world;
  GameObject& eye = world->activeScene().CreateObject("camera");
  eye.AddComponent<Camera>();
  // Two equally bright boxes, one near on the left and one far on the right, of the same
  // size on screen.
  for (float z : {3.0f, 40.0f}) {
    // Offset and size both grow with distance: 0.6 at z 3 and 8 at z 40. The boxes therefore
    // appear equally large, on opposite sides of the middle.
    auto& box = AddShape(world->activeScene(), "glow", MeshShape::Box, {z < 10 ? -0.2f * z : 0.2f * z, 0, z},
                         Vec3(z * 0.2f), SurfaceTexture::None);
    // With a black surface only the glow counts, so no light is needed.
    box.color = {0, 0, 0, 1};
    box.emissive = {1, 1, 1, 1};
  }
  const Picture shot = Screenshot(world, 320, 180);
  ASSERT_EQ(shot.width, 320);
  // The scene sets no fog of its own, so the default settings give the expected colour.
  const RenderSettings fog;
  const float fogBrightness = (fog.fogColor.r + fog.fogColor.g + fog.fogColor.b) / 3 * 255;
  const float nearBox = shot.Brightness(129, 90, 8), farBox = shot.Brightness(191, 90, 8);
  EXPECT_GT(nearBox, 150);
  EXPECT_LT(std::abs(farBox - fogBrightness), 10) << "near " << nearBox;
}

TEST(Screenshot, InterfaceImageAtTheCentreShowsAtTheCentre) {
  CRYPT_REQUIRE_DISPLAY();
  TestWorld world;
  GameObject& canvas = world->activeScene().CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& mark = world->activeScene().CreateObject("mark", &canvas.transform());
  mark.AddComponent<UiRect>().sizeDelta = Vec2(60, 60);
  mark.AddComponent<Image>().color = {1, 0, 1, 1};

  const Picture shot = Screenshot(world, 640, 360);
  ASSERT_EQ(shot.width, 640);
  // There is no camera in this scene, so the magenta can only come from the interface.
  const unsigned char* centre = shot.At(320, 180);
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[1], 15);
  EXPECT_GT(centre[2], 240);
  // 60 pixels across at a 1280x720 reference on a 640x360 screen: 30 pixels.
  for (const auto& [x, y] : {std::pair{320 - 25, 180}, {320 + 25, 180}, {320, 180 - 25}, {320, 180 + 25}, {10, 10}})
    EXPECT_LT(shot.At(x, y)[0], 60) << x << ", " << y;
}

}  // namespace
}  // namespace engine::testing
