/*
 * Checks what is chosen for drawing before anything reaches the graphics driver: which objects
 * survive culling, how they group into batches, which lights each batch gets and which light casts
 * the shadow. Each of these tests fills a fresh world with a camera, shapes and lamps, calls
 * BuildRenderView and reads the resulting RenderView. Batches refer to lights by index into the
 * view's own list, so a position is looked up through both. The last two tests cover inputs to
 * drawing: a light's flicker over time, and the scene's settings read from JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "tests/render/SceneBuilder.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {
namespace {

// Leaves the light type at the component's default and hands back the light itself, so a caller
// can still retype, aim or dim it before the view is built.
Light& AddPointLight(Scene& scene, const Vec3& at, float range) {
  GameObject& obj = scene.CreateObject("lamp");
  obj.transform().SetPosition(at);
  auto& light = obj.AddComponent<Light>();
  light.range = range;
  return light;
}

TEST(RenderView, AHallOfBoxesDrawsInAFewBatches) {
  TestWorld world;
  Scene& scene = world->activeScene();
  scene.CreateObject("eye").AddComponent<Camera>();
  // A grid of 20 by 20 gives 400 pillars, from x -20 to 18 and z 4 to 42.
  for (int x = -10; x < 10; ++x)
    for (int z = 0; z < 20; ++z)
      AddShape(scene, "pillar", MeshShape::Box, {x * 2.0f, 0, 4 + z * 2.0f}, Vec3(0.5f));
  AddShape(scene, "behind", MeshShape::Box, {0, 0, -10}, Vec3(1));
  for (int i = 0; i < 3; ++i) AddPointLight(scene, {-8.0f + 8 * i, 2, 20}, 8);

  RenderView view;
  BuildRenderView(*world, 16.0f / 9.0f, view);
  ASSERT_TRUE(view.hasCamera);
  int drawn = 0;
  for (const DrawBatch& batch : view.batches) drawn += batch.count;
  // The batch counts must add up to the whole instance list, so no instance is left without a draw
  // or counted twice.
  EXPECT_EQ(drawn, static_cast<int>(view.instances.size()));
  EXPECT_LT(drawn, 400) << "boxes out of view are culled";
  EXPECT_GT(drawn, 100);
  // Three lamps allow at most 2 * 2 * 2 = 8 different sets of lights. The pillars share one mesh
  // and texture, so a batch for each set still fits the limit.
  EXPECT_LE(view.batches.size(), 8u);
}

TEST(RenderView, EachDrawTakesTheEightLightsThatMatterMost) {
  TestWorld world;
  Scene& scene = world->activeScene();
  scene.CreateObject("eye").AddComponent<Camera>();
  AddShape(scene, "altar", MeshShape::Box, {0, 0, 10}, Vec3(1));
  // Twelve lamps in a row, nearer to the altar the lower their number.
  for (int i = 0; i < 12; ++i) AddPointLight(scene, {1.0f + i, 1, 10}, 30);
  AddPointLight(scene, {0, 1, 40}, 5);  // too far to reach it

  RenderView view;
  BuildRenderView(*world, 16.0f / 9.0f, view);
  // The altar is the only mesh, so one batch is expected; stopping here keeps the index below
  // valid.
  ASSERT_EQ(view.batches.size(), 1u);
  const DrawBatch& batch = view.batches[0];
  ASSERT_EQ(batch.lightCount, kMaxLightsPerDraw);
  // The eight nearest lamps stand at x 1 to 8, so 9 is the first position that must not appear.
  // Raising kMaxLightsPerDraw above 8 would let that lamp in and break this bound.
  for (int i = 0; i < batch.lightCount; ++i)
    EXPECT_LT(view.lights[static_cast<size_t>(batch.lights[static_cast<size_t>(i)])].position.x, 9) << i;
}

TEST(RenderView, ACheaperTierKeepsTheNearestOfFewerLights) {
  TestWorld world;
  Scene& scene = world->activeScene();
  scene.CreateObject("eye").AddComponent<Camera>();
  AddShape(scene, "altar", MeshShape::Box, {0, 0, 10}, Vec3(1));
  for (int i = 0; i < 6; ++i) AddPointLight(scene, {1.0f + i, 1, 10}, 30);
  RenderView view;
  // The last argument lowers the number of lights per draw. Of the lamps at x 1 to 6, the four
  // nearest are at 1 to 4, hence the bound of 5 below.
  BuildRenderView(*world, 16.0f / 9.0f, view, 4);
  ASSERT_EQ(view.batches.size(), 1u);
  ASSERT_EQ(view.batches[0].lightCount, 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(view.lights[static_cast<size_t>(view.batches[0].lights[static_cast<size_t>(i)])].position.x, 5) << i;
}

// Whether the view draws an object placed so: the camera is at the origin looking along +Z.
TEST(RenderView, CullingKeepsWhatReachesIntoView) {
  // Several centres lie behind the camera while the shape still reaches in front, so testing
  // centres alone would fail. The wall spans z -20 to 10 and the floor -20 to 4. The beam is 10
  // long in x; turned 90 degrees about y it spans z -9 to 1.
  const struct {
    const char* what;
    Vec3 position;
    Vec3 size;
    Vec3 euler;
    bool drawn;
  } cases[] = {
      {"a wall from behind the camera to far ahead", {-3, 0, -5}, {0.2f, 3, 30}, {0, 0, 0}, true},
      {"a floor whose middle is behind", {0, -1.6f, -8}, {4, 1, 24}, {0, 0, 0}, true},
      {"a box just inside the right edge", {10.6f, 0, 10}, {1, 1, 1}, {0, 0, 0}, true},
      {"a beam turned to reach forward past the camera", {0, 0, -4}, {10, 0.1f, 0.1f}, {0, 90, 0}, true},
      {"a box straight behind", {0, 0, -5}, {1, 1, 1}, {0, 0, 0}, false},
      {"a box past the far clip", {0, 0, 70}, {1, 1, 1}, {0, 0, 0}, false},
      {"a box well outside the left edge", {-14, 0, 10}, {1, 1, 1}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    TestWorld world;
    Scene& scene = world->activeScene();
    scene.CreateObject("eye").AddComponent<Camera>();
    MeshRenderer& shape = AddShape(scene, "shape", MeshShape::Box, c.position, c.size);
    // AddShape sets only position and scale, so the turn is applied afterwards and must come
    // before the view is built.
    shape.transform().SetEulerAngles(c.euler);
    RenderView view;
    BuildRenderView(*world, 16.0f / 9.0f, view);
    EXPECT_EQ(view.instances.size(), c.drawn ? 1u : 0u) << c.what;
  }
}

// Whether a light is among those that shade a unit box at (0, 0, 10).
TEST(RenderView, AnObjectIsShadedByTheLightsThatReachIt) {
  // The box spans z 9.5 to 10.5, and reach is measured to the box, not its centre: from z 13 a
  // range of 2.7 gets to 10.3, past the near face but short of the centre. For the spots passing
  // by, the corner nearest the axis is 1.5 across and 4.5 ahead, about 18.4 degrees off. That is
  // within half of 40 degrees and beyond even the whole of 10.
  const struct {
    const char* what;
    LightType type;
    Vec3 position;
    Vec3 euler;  // spot lights shine along their +Z
    float range;
    float spotAngle;
    bool shades;
  } cases[] = {
      {"a lamp whose range reaches the near face", LightType::Point, {0, 0, 13}, {}, 2.7f, 0, true},
      {"a lamp whose range stops short", LightType::Point, {0, 0, 14}, {}, 2, 0, false},
      {"a lamp behind the camera reaching it", LightType::Point, {0, 0, -1}, {}, 11, 0, true},
      {"a lamp behind the camera reaching only into view", LightType::Point, {0, 0, -3}, {}, 5, 0, false},
      {"a spot aimed at it", LightType::Spot, {0, 0, 13}, {0, 180, 0}, 10, 30, true},
      {"a spot aimed away", LightType::Spot, {0, 0, 13}, {0, 0, 0}, 10, 30, false},
      {"a wide spot passing by whose edge grazes it", LightType::Spot, {-2, 0, 6}, {0, 0, 0}, 10, 40, true},
      {"a narrow spot passing by", LightType::Spot, {-2, 0, 6}, {0, 0, 0}, 10, 10, false},
  };
  for (const auto& c : cases) {
    TestWorld world;
    Scene& scene = world->activeScene();
    scene.CreateObject("eye").AddComponent<Camera>();
    AddShape(scene, "altar", MeshShape::Box, {0, 0, 10}, Vec3(1));
    Light& light = AddPointLight(scene, c.position, c.range);
    light.lightType = c.type;
    light.spotAngle = c.spotAngle;
    light.transform().SetEulerAngles(c.euler);
    RenderView view;
    BuildRenderView(*world, 16.0f / 9.0f, view);
    // The altar keeps its batch even when no light reaches it; only the light count drops to 0.
    ASSERT_EQ(view.batches.size(), 1u) << c.what;
    EXPECT_EQ(view.batches[0].lightCount, c.shades ? 1 : 0) << c.what;
  }
}

TEST(RenderView, TheFlashlightCastsTheShadow) {
  TestWorld world;
  const Corridor corridor = BuildCorridor(*world);
  RenderView view;
  BuildRenderView(*world, 16.0f / 9.0f, view);
  // The index must be 0 or more before it is used to look up the light.
  ASSERT_GE(view.shadowLight, 0);
  const ViewLight& shadow = view.lights[static_cast<size_t>(view.shadowLight)];
  EXPECT_TRUE(shadow.spot);
  // The flashlight is a child of the camera, so the view must hold its world position, (0.2, 1.4,
  // 0), and not its local offset.
  EXPECT_LT(glm::distance(shadow.position, corridor.flashlight->transform().position()), 1e-4);
  EXPECT_FALSE(view.shadowBatches.empty());
}

TEST(Light, FlickerDipsTheSameWayEveryRun) {
  // Two separate worlds show that the flicker depends on nothing carried over from one to the
  // other: equal lights at equal times must match exactly, frame by frame, over ten seconds.
  TestWorld a, b;
  Light& lamp = AddPointLight(a->activeScene(), {0, 0, 0}, 5);
  Light& twin = AddPointLight(b->activeScene(), {0, 0, 0}, 5);
  lamp.intensity = twin.intensity = 2;
  lamp.flicker = twin.flicker = 1;
  float lowest = 2, highest = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const double t = frame / 60.0;
    const float i = lamp.IntensityAt(t);
    EXPECT_EQ(i, twin.IntensityAt(t));
    lowest = std::min(lowest, i);
    highest = std::max(highest, i);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 2);
  EXPECT_LT(lowest, 0.5f) << "a full flicker dips close to dark";
  EXPECT_GT(highest, 1.5f) << "and is mostly lit";
  // Without flicker the intensity comes back unchanged, whatever the time.
  lamp.flicker = 0;
  EXPECT_EQ(lamp.IntensityAt(3.7), 2);
}

// A value that does not fit leaves the default density in place and is reported through the error
// text. A null section counts as absent and is no error.
TEST(RenderSettings, ReadsTheSceneSectionAndNamesWhatDoesNotFit) {
  struct Case {
    const char* json;
    float fogDensity;
    const char* error;  // a part of the message, or "" for none
  } cases[] = {
      {"null", RenderSettings().fogDensity, ""},
      {R"({"fogDensity": 0.2, "ambient": [0.1, 0.1, 0.1]})", 0.2f, ""},
      {R"({"fogDensity": -1})", RenderSettings().fogDensity, "fogDensity"},
      {R"({"fogDensity": "thick", "fogColor": [1, 0]})", RenderSettings().fogDensity, "fogColor"},
      {R"({"fog": 0.1})", RenderSettings().fogDensity, "unknown key \"fog\""},
      {"[1, 2]", RenderSettings().fogDensity, "expected an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    const RenderSettings s = ReadRenderSettings(nlohmann::json::parse(c.json), error);
    EXPECT_FLOAT_EQ(s.fogDensity, c.fogDensity) << c.json;
    // Only a part of the message is compared, so its wording may change as long as it still names
    // the offending key or problem.
    if (*c.error) EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    else EXPECT_EQ(error, "") << c.json;
  }
}

}  // namespace
}  // namespace engine::testing
