// Rigid bodies: a kinematic lock let go falls, a held item follows its hand until dropped.
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

TEST(Body, AKinematicLockLetGoFallsToTheFloor) {
  PhysicsWorld w;
  w.Floor();
  BoxCollider& lock = w.Box("lock", {0, 1.5f, 0}, Vec3(0.2f));
  RigidBody& body = w.Body(lock.gameObject(), true);
  w.Steps(30);
  EXPECT_NEAR(lock.transform().position().y, 1.5f, 1e-5f) << "held where its Transform is";
  body.SetKinematic(false);
  // One step of gravity adds 9.81 / 60 = 0.16 m/s, so the limit of 0.2 fails if any speed built up
  // during the 30 steps the lock was held.
  w.Steps(1);
  EXPECT_GT(body.velocity().y, -0.2f) << "starts from rest";
  w.Steps(90);
  EXPECT_NEAR(lock.transform().position().y, 0.1f, 0.01f);
  EXPECT_TRUE(body.isSimulated());
}

TEST(Body, AHeldItemFollowsItsHandAndFallsOnceDropped) {
  PhysicsWorld w;
  w.Floor();
  GameObject& hand = w.scene().CreateObject("hand");
  hand.transform().SetPosition({0, 1.5f, 0});
  BoxCollider& item = w.Box("key", {0, 1.5f, 0.3f}, Vec3(0.1f), &hand.transform());
  RigidBody& body = w.Body(item.gameObject(), false);
  // The body is not kinematic, yet while its object hangs under the hand the Transform leads and
  // the body is not simulated. Sixty moves of 0.05 m carry it 3 m.
  for (int i = 1; i <= 60; ++i) {
    hand.transform().SetPosition({0.05f * static_cast<float>(i), 1.5f, 0});
    w.Steps(1);
  }
  EXPECT_FALSE(body.isSimulated());
  EXPECT_NEAR(item.transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(item.transform().position().y, 1.5f, 1e-4f) << "it does not fall from the hand";
  const auto hit = w.physics().Raycast({3, 3, 0.3f}, {0, -1, 0}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &item.gameObject()) << "and physics has it where the hand is";

  item.transform().SetParent(nullptr);
  // The hand moved at 3 m/s and the 1.45 m fall takes about 0.54 s, so an item that kept that
  // speed would land some 1.6 m past x = 3.
  w.Steps(90);
  EXPECT_TRUE(body.isSimulated());
  EXPECT_NEAR(item.transform().position().y, 0.05f, 0.01f);
  EXPECT_NEAR(item.transform().position().x, 3, 0.05f) << "dropped where it was, at rest";
}

}  // namespace
}  // namespace engine::testing
