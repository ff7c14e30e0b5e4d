// The orbiting camera: where a level without settings puts it, and the angle's wrap.
#include <cmath>

#include "engine/core/Transform.h"
#include "game/frontend/AutoCameraOrbit.h"
#include "tests/support/LevelTest.h"

namespace game::testing {
namespace {

// Builds a bare target and a camera that orbits it, with no level file, so the component's own
// defaults are what gets tested. The constructor assigns the target before any frame runs; the
// tests then step the world with chosen frame times and compare angle and position.
class Orbit : public engine::testing::LevelTest {
 protected:
  engine::GameObject& target = world->activeScene().CreateObject("target");
  engine::GameObject& camera = world->activeScene().CreateObject("camera");
  AutoCameraOrbit& orbit = camera.AddComponent<AutoCameraOrbit>();

  Orbit() {
    target.transform().SetPosition({1, 0.5f, -2});
    orbit.target = engine::Ref<engine::Transform>(&target.transform());
  }
};

TEST_F(Orbit, UnsetFieldsCircleTwoUnitsOutAndTwoUpAtThirtyDegreesASecond) {
  world.Steps(60, 1.0f / 60.0f);
  EXPECT_NEAR(orbit.angle, 30.0f, 1e-3f);
  // Sixty steps of 1/60 s at 30 degrees a second give 30 degrees, converted here to radians. Sine
  // 0.5 and cosine 0.866 put the camera at an offset of (1, 2, 1.732), which is (2, 2.5, -0.268)
  // in the world.
  const float r = 30.0f * 0.017453292f;
  const engine::Vec3 expected = target.transform().position() + engine::Vec3(2 * std::sin(r), 2, 2 * std::cos(r));
  EXPECT_NEAR(glm::distance(camera.transform().position(), expected), 0.0f, 1e-4f);
  const engine::Vec3 towards = glm::normalize(target.transform().position() - camera.transform().position());
  EXPECT_NEAR(glm::dot(camera.transform().forward(), towards), 1.0f, 1e-5f) << "it looks at the target";
}

TEST_F(Orbit, TheAngleWrapsBelowAFullTurn) {
  const struct {
    float start, speed, dt, after;
  } cases[] = {
      {359.5f, 30, 1.0f / 60.0f, 0.0f},  // exactly 360 wraps to 0
      {359.9f, 30, 0.1f, 2.9f},
      {300.0f, 30, 11.9f, 297.0f},   // just under 360 / speed seconds: a wrap of almost a turn
      {10.0f, 30, 0.5f, 25.0f},
  };
  // No case adds a full turn in its single step, so taking off 360 once gives the expected angle:
  // 359.9 + 3 = 362.9 becomes 2.9, and 300 + 357 = 657 becomes 297.
  for (const auto& c : cases) {
    orbit.angle = c.start;
    orbit.orbitSpeed = c.speed;
    world.Steps(1, c.dt);
    EXPECT_NEAR(orbit.angle, c.after, 1e-3f) << c.start << " + " << c.speed << " x " << c.dt;
    EXPECT_LT(orbit.angle, 360.0f);
  }
}

TEST_F(Orbit, WithoutATargetTheCameraStaysPut) {
  orbit.target.Reset();
  camera.transform().SetPosition({4, 5, 6});
  world.Steps(30);
  EXPECT_EQ(camera.transform().position(), engine::Vec3(4, 5, 6));
  EXPECT_EQ(orbit.angle, 0.0f);
}

}  // namespace
}  // namespace game::testing
