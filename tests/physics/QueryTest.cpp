// Raycast and SphereCast: the nearest hit, layer masks, triggers, what does not exist for
// queries, the object a hit reports, and colliders that move with their Transform.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

TEST(Raycast, ReportsTheNearestColliderItMayHit) {
  // Two 1 m boxes on the ray's line, "near" at z = 5 and "far" at z = 10.
  struct Case {
    std::string name;
    // Runs once both boxes exist and changes the near one or the world's query settings. No step
    // follows it, so the ray must see the change by itself.
    std::function<void(BoxCollider& near, Physics&)> setup;
    Vec3 origin{0};
    // Need not be of unit length: {0, 0, 3} still reports 4.5, so distances are in metres and not
    // in multiples of this vector. A zero vector hits nothing.
    Vec3 direction{0, 0, 1};
    float maxDistance = 100;
    LayerMask mask = LayerMask::Default();
    std::string hit;  // "" for none
    float distance = 0;
  };
  const auto none = [](BoxCollider&, Physics&) {};
  // A box's face lies half a metre before its centre, hence 5 - 0.5 = 4.5 for "near" and 10 - 0.5
  // = 9.5 for "far". A row that expects "far" shows that the near box was passed over and did not
  // block the ray. From z = 5, inside the near box, the far face is again 9.5 - 5 = 4.5 away.
  const Case cases[] = {
      {"the nearer of two", none, {}, {0, 0, 1}, 100, LayerMask::Default(), "near", 4.5f},
      {"direction not normalised", none, {}, {0, 0, 3}, 100, LayerMask::Default(), "near", 4.5f},
      {"layer outside the mask", [](BoxCollider& b, Physics&) { b.gameObject().SetLayer(8); }, {}, {0, 0, 1}, 100,
       LayerMask{~(1u << 8)}, "far", 9.5f},
      {"Ignore Raycast skipped by default", [](BoxCollider& b, Physics&) { b.gameObject().SetLayer(2); }, {},
       {0, 0, 1}, 100, LayerMask::Default(), "far", 9.5f},
      {"Ignore Raycast hit when asked for", [](BoxCollider& b, Physics&) { b.gameObject().SetLayer(2); }, {},
       {0, 0, 1}, 100, LayerMask::Everything(), "near", 4.5f},
      {"triggers hit by default", [](BoxCollider& b, Physics&) { b.isTrigger = true; }, {}, {0, 0, 1}, 100,
       LayerMask::Default(), "near", 4.5f},
      {"triggers skipped when queries ignore them",
       [](BoxCollider& b, Physics& p) {
         b.isTrigger = true;
         // A setting of the whole Physics object, not of one collider; it cannot leak into the
         // next row because every row builds its own world.
         p.queriesHitTriggers = false;
       },
       {}, {0, 0, 1}, 100, LayerMask::Default(), "far", 9.5f},
      {"disabled collider", [](BoxCollider& b, Physics&) { b.SetEnabled(false); }, {}, {0, 0, 1}, 100,
       LayerMask::Default(), "far", 9.5f},
      {"inactive object", [](BoxCollider& b, Physics&) { b.gameObject().SetActive(false); }, {}, {0, 0, 1}, 100,
       LayerMask::Default(), "far", 9.5f},
      {"starting inside a collider", none, {0, 0, 5}, {0, 0, 1}, 100, LayerMask::Default(), "far", 4.5f},
      {"short of the first", none, {}, {0, 0, 1}, 4, LayerMask::Default(), "", 0},
      {"no direction", none, {}, {0, 0, 0}, 100, LayerMask::Default(), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    BoxCollider& near = w.Box("near", {0, 0, 5}, Vec3(1));
    w.Box("far", {0, 0, 10}, Vec3(1));
    c.setup(near, w.physics());
    const auto hit = w.physics().Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (c.hit.empty()) {
      EXPECT_FALSE(hit);
      // The checks below read through the hit, which is empty for a row that expects none.
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.hit);
    EXPECT_EQ(&hit->collider->gameObject(), hit->gameObject);
    // Neither box has a body, so the hit names the collider's own object and no rigidbody.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // Holds because every row that hits casts along +z; a row with a slanted ray would need its
    // own point and normal.
    EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  }
}

TEST(Raycast, ReportsTheBodysObjectForCollidersUnderARigidBody) {
  PhysicsWorld w;
  GameObject& crate = w.scene().CreateObject("crate");
  // The body is added before the boxes that hang under it, so it has to take in colliders that
  // arrive later. The crate has no collider of its own, yet hits on its parts name it.
  RigidBody& body = w.Body(crate, true);
  BoxCollider& lid = w.Box("lid", {0, 0, 5}, Vec3(1), &crate.transform());
  BoxCollider& side = w.Box("side", {2, 0, 6}, Vec3(1), &crate.transform());
  for (const BoxCollider* part : {&lid, &side}) {
    SCOPED_TRACE(part->gameObject().name());
    const Vec3 at = part->transform().position();
    // Aimed at one part at a time: the lid spans x from -0.5 to 0.5 and the side from 1.5 to 2.5,
    // so neither hides the other. The faces are at 4.5 and 5.5.
    const auto hit = w.physics().Raycast({at.x, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, part);
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_EQ(hit->gameObject, &crate);
    EXPECT_NEAR(hit->distance, at.z - 0.5f, 1e-3f);
  }
}

TEST(Raycast, FindsCollidersWhereTheirTransformsMovedThem) {
  for (const bool kinematicBody : {true, false}) {
    SCOPED_TRACE(kinematicBody ? "kinematic door" : "static door");
    PhysicsWorld w;
    BoxCollider& door = w.Box("door", {0, 1, 5}, {1, 2, 0.1f});
    if (kinematicBody) w.Body(door.gameObject(), true);
    w.Steps(1);
    const Vec3 origin(3, 1, 0);
    EXPECT_FALSE(w.physics().Raycast(origin, {0, 0, 1}, 10));
    // Moved after the step and queried before the next one, so the ray has to bring the collider
    // up to date. The door is 0.1 m thick, which puts its face at 6 - 0.05 = 5.95.
    door.transform().SetPosition({3, 1, 6});
    const auto hit = w.physics().Raycast(origin, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &door.gameObject());
    EXPECT_NEAR(hit->distance, 5.95f, 1e-3f);
    w.Steps(1);
    EXPECT_NEAR(door.transform().position().z, 6, 1e-5f) << "physics leaves it where its Transform put it";
  }
}

TEST(Raycast, FindsACollidingChildWhereItsParentMovedIt) {
  // A door panel's collider under a hinge that turns: only the hinge's Transform moves.
  PhysicsWorld w;
  GameObject& hinge = w.scene().CreateObject("hinge");
  GameObject& frame = w.scene().CreateObject("frame", &hinge.transform());
  BoxCollider& panel = w.Box("panel", {0, 1, 5}, {1, 2, 0.1f}, &frame.transform());
  w.Steps(1);
  ASSERT_TRUE(w.physics().Raycast({0, 1, 0}, {0, 0, 1}, 10));
  // The panel hangs two levels below and its own Transform is not touched: from (0, 1, 5) it is
  // carried to (3, 1, 6), with its face at 5.95.
  hinge.transform().SetPosition({3, 0, 1});
  const auto hit = w.physics().Raycast({3, 1, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &panel);
  EXPECT_NEAR(hit->distance, 5.95f, 1e-3f);
  EXPECT_FALSE(w.physics().Raycast({0, 1, 0}, {0, 0, 1}, 10)) << "nothing is left where it was";
}

TEST(SphereCast, MeasuresTheFreeHeightAboveTheFeet) {
  // The crouching check: a sphere of the capsule's radius from the bottom of the capsule,
  // straight up to the ceiling, starting inside the capsule and touching the floor.
  constexpr int kPlayerLayer = 9;
  // The first mask leaves the player out; the second lets the cast see the capsule it starts in,
  // and the answer must be the same.
  for (const LayerMask mask : {LayerMask{~(1u << kPlayerLayer)}, LayerMask::Everything()}) {
    SCOPED_TRACE(mask.bits);
    PhysicsWorld w;
    w.Floor();
    w.Box("ceiling", {0, 3.5f, 0}, {20, 1, 20});  // its underside at y = 3
    CharacterCapsule& player = w.Capsule({0, 0.08f, 0});
    player.gameObject().SetLayer(kPlayerLayer);
    const Vec3 feet = PhysicsWorld::Feet(player);
    // The sphere is centred on the feet at y = 0.08, so with a radius of 0.5 it already overlaps
    // the floor and the capsule. Neither may count as a hit, or the free height would come out as
    // nothing.
    const auto hit = w.physics().SphereCast(feet, player.radius, {0, 1, 0}, 10, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "ceiling");
    // The distance is how far the sphere's centre travels, 3 - 0.08 - 0.5 = 2.42; a caller adds
    // the radius to get the free height above the feet, 2.92.
    EXPECT_NEAR(hit->distance, 3 - feet.y - player.radius, 2e-3f);
    EXPECT_NEAR(hit->point.y, 3, 2e-3f);
    EXPECT_NEAR(hit->normal.y, -1, 1e-3f);
  }
}

TEST(SphereCast, HitsWhatASphereWouldTouchBesideTheLine) {
  PhysicsWorld w;
  auto& ball = w.scene().CreateObject("ball").AddComponent<SphereCollider>();
  // The ball's nearest side is at x = 0.6 - 0.5 = 0.1, so a bare ray along x = 0 passes it, while
  // a sphere of radius 0.3 reaches far enough to touch it.
  ball.transform().SetPosition({0.6f, 0, 5});
  ball.radius = 0.5f;
  EXPECT_FALSE(w.physics().Raycast(Vec3(0), {0, 0, 1}, 10));
  const auto hit = w.physics().SphereCast(Vec3(0), 0.3f, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &ball);
  // The centres meet at 0.8 m apart, 0.6 of it sideways.
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.8f * 0.8f - 0.6f * 0.6f), 2e-3f);
}

}  // namespace
}  // namespace engine::testing
