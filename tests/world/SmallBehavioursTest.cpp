// The camera shake, the thud on a hard knock and the timed removal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/world/CameraShake.h"
#include "game/world/CollideEvent.h"
#include "game/world/DestroyDelay.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

// A camera resting at (1, 2, 3) with a shake whose TempObject is the flash, stepped once so that
// the tests begin on a running scene. Members initialise in order, so the world has to stay first:
// the others are created in it.
struct Shaker {
  engine::testing::TestWorld world;
  engine::GameObject& camera = world->activeScene().CreateObject("camera");
  engine::GameObject& flash = world->activeScene().CreateObject("flash");
  CameraShake& shake = camera.AddComponent<CameraShake>();
  Shaker() {
    camera.transform().SetLocalPosition({1, 2, 3});
    shake.TempObject = engine::Ref<engine::GameObject>(&flash);
    world.Steps(1);
  }
};

TEST(CameraShake, ASecondShakeMovesTheRestToWhereTheFirstHadShaken) {
  Shaker s;
  s.shake.Shake(0.5f);
  const engine::Vec3 first = s.camera.transform().localPosition();
  EXPECT_NE(first, engine::Vec3(1, 2, 3)) << "the first offset comes at once";
  for (int frame = 0; frame < 10; ++frame) {
    s.world.Steps(1);
    EXPECT_LE(glm::distance(s.camera.transform().localPosition(), engine::Vec3(1, 2, 3)), 0.5f) << "around its rest";
  }
  // Taken in mid-shake, 10 frames into about 30, so the second shake starts from a displaced
  // camera.
  const engine::Vec3 shaken = s.camera.transform().localPosition();
  s.shake.Shake(0.5f);
  EXPECT_EQ(s.shake.originalPos, shaken);
  // Outlasts both shakes: the second needs about 30 frames, the first had some 20 left.
  s.world.Steps(40);
  EXPECT_FALSE(s.flash.activeSelf());
  EXPECT_EQ(s.camera.transform().localPosition(), shaken) << "both end at the new rest";
}

TEST(CameraShake, AShakeOfNothingStillEndsAfterHalfASecond) {
  Shaker s;
  s.shake.Shake(0);
  s.world.Steps(29);
  // The flash stays active while a shake runs, which shows the shake's length even when the camera
  // does not move.
  EXPECT_TRUE(s.flash.activeSelf());
  EXPECT_EQ(s.camera.transform().localPosition(), engine::Vec3(1, 2, 3));
  s.world.Steps(2);
  EXPECT_FALSE(s.flash.activeSelf());
}

TEST(CollideEvent, OnlyAKnockFasterThanTwoThuds) {
  engine::testing::TestWorld world;
  auto& crate = world->activeScene().CreateObject("crate");
  auto& thud = crate.AddComponent<CollideEvent>();
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "thud";
  clip->samples.assign(100, 0.0f);
  thud.collideSound = clip;
  world.Steps(1);
  size_t expected = 0;
  // The limit is on the length of the velocity, and exactly 2 is silent. (1.5, 1.5, 0) has no
  // component above 2 but a length of about 2.12, so it sounds.
  for (const auto& [velocity, sounds] : {std::pair{engine::Vec3(2, 0, 0), false}, {engine::Vec3(0, -2, 0), false}, {engine::Vec3(0, 0, -2), false},
                                         {engine::Vec3(0, 0, 2.01f), true},
                                         {engine::Vec3(1.5f, 1.5f, 0), true}}) {
    engine::Collision hit;
    hit.relativeVelocity = velocity;
    thud.OnCollisionEnter(hit);
    // The trace keeps earlier sounds, so the expected count is a running total.
    expected += sounds;
    EXPECT_EQ(world->trace().Of("sound").size(), expected) << glm::length(velocity);
  }
}

TEST(DestroyDelay, RemovesItsObjectAfterItsDelayOfGameTime) {
  engine::testing::TestWorld world;
  auto& smoke = world->activeScene().CreateObject("smoke");
  smoke.AddComponent<DestroyDelay>().destroyDelay = 1;
  // Turns false once the object is destroyed, so it can still be asked when `smoke` no longer
  // refers to anything.
  engine::Ref<engine::GameObject> ref(&smoke);
  world.Steps(30);
  world->time().SetTimeScale(0);
  world.Steps(120);
  EXPECT_TRUE(ref) << "frozen time keeps it";
  world->time().SetTimeScale(1);
  // With the first 30 frames this makes 59 of the 60 in a second; the 120 frozen ones add nothing.
  world.Steps(29);
  EXPECT_TRUE(ref);
  world.Steps(3);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
