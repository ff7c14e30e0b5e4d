// The character capsule: walking, sliding along walls, stepping, grounding, falling, and
// standing still when not moved.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// The gap the capsule keeps to what it touches. Starting with the feet at this height puts it
// where it will stand, so no settling enters the measurements.
constexpr float kSkin = 0.08f;

TEST(Character, WalksOnAFloorAndStaysGrounded) {
  PhysicsWorld w;
  w.Floor();
  CharacterCapsule& capsule = w.Capsule({0, kSkin, 0});
  w.Walk(capsule, {0, 0, 2});
  w.Steps(60);
  EXPECT_TRUE(capsule.isGrounded());
  EXPECT_NEAR(PhysicsWorld::Feet(capsule).z, 2.0f, 0.05f);
  EXPECT_NEAR(PhysicsWorld::Feet(capsule).y, kSkin, 0.01f) << "stands its skin above the floor";
  EXPECT_NEAR(capsule.velocity().z, 2.0f, 0.01f);
  EXPECT_NEAR(capsule.velocity().y, 0.0f, 0.01f);
}

// Of the 2 m/s on each axis, x is spent once the centre reaches 1 - 0.5 - 0.08 = 0.42, after about
// 0.2 s, while z runs on to 2 m in the 60 steps.
TEST(Character, SlidesAlongAWallItWalksIntoAtAnAngle) {
  PhysicsWorld w;
  w.Floor();
  w.Box("wall", {1.5f, 1.5f, 0}, {1, 3, 20});  // its face at x = 1
  CharacterCapsule& capsule = w.Capsule({0, kSkin, 0});
  w.Walk(capsule, {2, 0, 2});
  w.Steps(60);
  const Vec3 feet = PhysicsWorld::Feet(capsule);
  EXPECT_NEAR(feet.x, 1 - 0.5f - kSkin, 0.02f) << "kept off the wall by its radius and skin";
  EXPECT_NEAR(feet.z, 2.0f, 0.05f) << "the part of the walk along the wall is kept";
  EXPECT_TRUE(capsule.isGrounded());
}

// The two heights lie on either side of the capsule's default step offset. Ninety steps at 2 m/s
// make 3 m, the middle of the box if it is climbed, with the feet at 0.2 + 0.08 = 0.28.
TEST(Character, ClimbsStepsUpToItsStepOffsetOnly) {
  struct Case {
    float step;
    bool climbs;
  };
  for (const Case& c : {Case{0.2f, true}, Case{0.4f, false}}) {
    SCOPED_TRACE(c.step);
    PhysicsWorld w;
    w.Floor();
    w.Box("step", {0, c.step * 0.5f, 3}, {4, c.step, 2});  // from z = 2 to 4
    CharacterCapsule& capsule = w.Capsule({0, kSkin, 0});
    w.Walk(capsule, {0, 0, 2});
    w.Steps(90);
    const Vec3 feet = PhysicsWorld::Feet(capsule);
    EXPECT_TRUE(capsule.isGrounded());
    if (c.climbs) {
      EXPECT_NEAR(feet.y, c.step + kSkin, 0.01f);
      EXPECT_NEAR(feet.z, 3.0f, 0.05f);
    } else {
      EXPECT_NEAR(feet.y, kSkin, 0.01f);
      EXPECT_LT(feet.z, 2.0f) << "held at the step's face";
    }
  }
}

TEST(Character, WalksUnderALintelJustAboveItsHead) {
  PhysicsWorld w;
  w.Floor();
  // A doorway 1.2 m wide whose lintel starts 0.2 m above the 2 m capsule (and its skin).
  w.Box("left", {-1.6f, 1.5f, 3}, {2, 3, 0.4f});
  w.Box("right", {1.6f, 1.5f, 3}, {2, 3, 0.4f});
  // The underside is at 2.6 - 0.4 = 2.2 and the head at 2.08, which leaves 0.12 m: less than the
  // 0.2 m the capsule rises to stand on a step it can climb.
  w.Box("lintel", {0, 2.6f, 3}, {1.2f, 0.8f, 0.4f});
  CharacterCapsule& capsule = w.Capsule({0, kSkin, 0});
  w.Walk(capsule, {0, 0, 2});
  w.Steps(180);
  EXPECT_GT(PhysicsWorld::Feet(capsule).z, 5.0f) << "the step-up lift must not stop it at the lintel";
}

TEST(Character, IsGroundedOnTheFloorAndNotInTheAir) {
  PhysicsWorld w;
  w.Floor();
  CharacterCapsule& standing = w.Capsule({0, kSkin, 0});
  CharacterCapsule& airborne = w.Capsule({3, 3, 0});
  // A zero velocity still counts as a move: the walker calls SimpleMove, and without that call the
  // capsule would not fall at all.
  w.Walk(standing, Vec3(0));
  w.Walk(airborne, Vec3(0));
  w.Steps(1);
  EXPECT_TRUE(standing.isGrounded());
  EXPECT_FALSE(airborne.isGrounded());
  EXPECT_LT(airborne.velocity().y, 0.0f);
}

TEST(Character, FallsFasterThanSevenMetresASecondAfterADropOfTwoPointSixMetres) {
  PhysicsWorld w;
  w.Floor();
  CharacterCapsule& capsule = w.Capsule({0, 2.6f + kSkin, 0});
  w.Walk(capsule, Vec3(0));
  float slowest = 0;
  for (int i = 0; i < 120 && !capsule.isGrounded(); ++i) {
    w.Steps(1);
    // Down is negative, so the least value is the fastest fall. It is kept step by step because a
    // standing capsule reads about 0. In theory the drop ends at sqrt(2 * 9.81 * 2.6) = 7.14 m/s,
    // a margin smaller than one step's gain of 0.16.
    slowest = std::min(slowest, capsule.velocity().y);
  }
  EXPECT_TRUE(capsule.isGrounded());
  EXPECT_LE(slowest, -7.0f);
  EXPECT_NEAR(PhysicsWorld::Feet(capsule).y, kSkin, 0.01f);
}

TEST(Character, StaysPutInFramesWithoutSimpleMove) {
  PhysicsWorld w;
  w.Floor();
  CharacterCapsule& capsule = w.Capsule({0, 1, 0});  // in the air
  Walker& walker = w.Walk(capsule, {0, 0, 2});
  // Cleared before the first step, so SimpleMove is not called even once and the position can be
  // compared exactly.
  walker.walking = false;
  const Vec3 before = capsule.transform().position();
  w.Steps(30);
  EXPECT_EQ(capsule.transform().position(), before) << "no gravity either";
}

TEST(Character, HeightChangesReachItsShape) {
  PhysicsWorld w;
  w.Floor();
  CharacterCapsule& capsule = w.Capsule({0, kSkin, 0});
  w.Walk(capsule, Vec3(0));
  w.Steps(1);
  auto top = [&] { return w.physics().Raycast({0, 5, 0}, {0, -1, 0}, 10); };
  ASSERT_TRUE(top());
  EXPECT_NEAR(top()->point.y, kSkin + 2, 0.01f);
  capsule.SetHeight(1.2f);
  // Half of the 0.8 m taken off the height: the object stays at y = 1.08, the shape's middle drops
  // to 0.68 and its bottom remains at 0.68 - 0.6 = 0.08. That also keeps Feet right, which takes 1
  // m off the object's position whatever the height.
  capsule.SetCenter({0, -0.4f, 0});  // the bottom stays put
  // No step runs between the change and this ray, so the query itself has to pick up the new
  // shape.
  EXPECT_NEAR(top()->point.y, kSkin + 1.2f, 0.01f);
  w.Steps(5);
  EXPECT_NEAR(PhysicsWorld::Feet(capsule).y, kSkin, 0.01f);
}

}  // namespace
}  // namespace engine::testing
