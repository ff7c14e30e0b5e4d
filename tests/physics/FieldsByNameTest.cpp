// Fields written by name, as the console's `set` (and a script's) writes them, reach physics
// by the next query, though nothing moved.
#include <gtest/gtest.h>

#include "engine/harness/Console.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

TEST(FieldsByName, AConsoleSetOnACollidersFieldsIsSeenByTheNextRay) {
  struct Case {
    const char* command;
    bool kinematicBody;
    float hitZ;  // where a ray along +z from z = -5 meets the crate
  };
  // The crate is a 1 m box at the origin; the ray passes 0.8 m up.
  const Case cases[] = {
      {"set #crate.BoxCollider size [1, 2, 3]", false, -1.5f},
      {"set #crate.BoxCollider center [0, 1, 0]", false, -0.5f},
      {"set #crate.BoxCollider size [1, 2, 3]", true, -1.5f},
      {"set #crate.BoxCollider center [0, 1, 0]", true, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.command << (c.kinematicBody ? " on a kinematic body" : ""));
    PhysicsWorld w;
    BoxCollider& crate = w.Box("crate", {0, 0, 0}, {1, 1, 1});
    crate.gameObject().SetLevelId("crate");
    if (c.kinematicBody) w.Body(crate.gameObject(), true);
    const Vec3 from(0, 0.8f, -5);
    w.Steps(1);
    EXPECT_FALSE(w.physics().Raycast(from, {0, 0, 1}, 10)) << "the ray passes over the crate";
    ASSERT_TRUE(w->Get<Console>().Execute(c.command));
    const auto hit = w.physics().Raycast(from, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, c.hitZ, 1e-3f);
  }
}

}  // namespace
}  // namespace engine::testing
