// Contact-begin calls: both objects hear one OnCollisionEnter, with the velocity of the
// impact before it was resolved (the game sounds an impact above 2 m/s).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

TEST(Contact, ReportsTheImpactSpeedOfABoxDroppedOnTheFloor) {
  struct Case {
    float drop;  // metres from the box's bottom to the floor
    bool loud;   // faster than 2 m/s
  };
  for (const Case& c : {Case{0.1f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.drop);
    PhysicsWorld w;
    GameObject& floor = w.Floor().gameObject();
    BoxCollider& box = w.Box("box", {0, 0.25f + c.drop, 0}, Vec3(0.5f));
    w.Body(box.gameObject(), false);
    auto& onFloor = floor.AddComponent<Listener>();
    auto& onBox = box.gameObject().AddComponent<Listener>();
    w.Steps(120);
    ASSERT_EQ(onBox.collisions.size(), 1u) << "one contact for the landing, none while it rests";
    ASSERT_EQ(onFloor.collisions.size(), 1u);
    const Collision& hit = onBox.collisions[0];
    EXPECT_EQ(hit.gameObject, &floor);
    EXPECT_EQ(onFloor.collisions[0].gameObject, &box.gameObject());
    const float speed = glm::length(hit.relativeVelocity);
    EXPECT_NEAR(speed, std::sqrt(2 * 9.81f * c.drop), 0.2f);
    EXPECT_EQ(speed > 2, c.loud);
    EXPECT_LT(hit.relativeVelocity.y, 0) << "the box ran down into the floor";
    EXPECT_EQ(onFloor.collisions[0].relativeVelocity, -hit.relativeVelocity);
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.01f) << "at rest on the floor";
  }
}

}  // namespace
}  // namespace engine::testing
