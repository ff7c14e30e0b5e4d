// The player's brightness: a gamma curve on the lit scene that leaves the interface as it
// is, and the calibration picture drawn under the same curve.
#include <gtest/gtest.h>

#include "engine/platform/DisplayOptions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"
#include "tests/render/RenderTestUtil.h"
#include "tests/render/SceneBuilder.h"

namespace engine::testing {
namespace {

float SceneMean(const Picture& shot) {
  float sum = 0;
  int n = 0;
  for (int y = 20; y < shot.height; y += 20)
    for (int x = 200; x < shot.width; x += 20, ++n) sum += shot.Brightness(x, y, 4);
  return sum / static_cast<float>(n);
}

TEST(Brightness, GammaMovesTheSceneAndLeavesTheInterfaceAlone) {
  CRYPT_REQUIRE_DISPLAY();
  TestWorld world;
  BuildCorridor(*world);
  GameObject& canvas = world->activeScene().CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  // A grey patch of the interface at the left edge, and the calibration picture under it.
  GameObject& patch = world->activeScene().CreateObject("patch", &canvas.transform());
  auto& patchRect = patch.AddComponent<UiRect>();
  patchRect.anchorMin = patchRect.anchorMax = Vec2(0, 0);
  patchRect.pivot = Vec2(0, 0);
  patchRect.sizeDelta = Vec2(200, 200);
  patch.AddComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
  GameObject& picture = world->activeScene().CreateObject("calibration", &canvas.transform());
  auto& pictureRect = picture.AddComponent<UiRect>();
  pictureRect.anchorMin = pictureRect.anchorMax = Vec2(0, 1);
  pictureRect.pivot = Vec2(0, 1);
  pictureRect.sizeDelta = Vec2(200, 200);
  auto sprite = std::make_shared<Sprite>();
  sprite->shape = SpriteShape::Calibration;
  picture.AddComponent<Image>().sprite = sprite;

  struct Shot {
    float scene, patch, symbol, symbolEdge;
  };
  auto take = [&](float gamma) {
    world->Get<DisplayOptions>().SetGamma(gamma);
    const Picture shot = Screenshot(world, 640, 360);
    // The picture is 100 pixels at this size; its symbol's head sits above the middle.
    return Shot{SceneMean(shot), shot.Brightness(40, 40, 20), shot.Brightness(50, 300, 6), shot.Brightness(6, 354, 4)};
  };
  const Shot normal = take(1), bright = take(1.8f), dark = take(0.6f);
  EXPECT_GT(bright.scene, normal.scene + 8);
  EXPECT_LT(dark.scene, normal.scene - 4);
  EXPECT_NEAR(bright.patch, normal.patch, 1);
  EXPECT_NEAR(dark.patch, normal.patch, 1);
  EXPECT_GT(bright.symbol, normal.symbol + 10) << "the symbol shows what the scene's darkest tones do";
  EXPECT_LT(bright.symbolEdge, 2) << "around it the picture stays black";
}

}  // namespace
}  // namespace engine::testing
