// The space convention: +X right, +Y up, +Z forward; Euler degrees applied Z, X, Y.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component on its own.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Space, EulerAnglesTurnForwardAsTheGameExpects) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},                       // yaw +90 turns forward to +X
      {{0, -90, 0}, {-1, 0, 0}},
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}},           // pitch +30 looks down
      {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
      {{30, 90, 0}, {0.8660254f, -0.5f, 0}},          // pitch then yaw
      {{0, 0, 45}, {0, 0, 1}},                        // roll keeps forward
  };
  // In the row with pitch 30 and yaw 90, pitch first tips forward to (0, -0.5, 0.866), and yaw
  // then swings the z part onto +X. The other order would turn forward to +X first, where a pitch
  // about X no longer moves it.
  for (const auto& c : cases) ExpectNear(FromEuler(c.euler) * axis::Forward, c.forward);
}

TEST(Space, EulerReadBackLiesIn0To360AndRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-30, -90, 0}, {350, 181, 359}, {80, 270, 15}, {0, 359.5f, 0}};
  for (const Vec3& e : cases) {
    const Vec3 back = ToEuler(FromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Different angle triples can describe one rotation, so the rotations are compared, to within
    // 0.01 degrees, and not the numbers.
    EXPECT_LT(Angle(FromEuler(back), FromEuler(e)), 1e-2f);
  }
  // A negative angle comes back as its equal in 0 to 360: -30 as 330.
  EXPECT_NEAR(ToEuler(FromEuler({-30, 0, 0})).x, 330.0f, 1e-3f);
}

TEST(Space, LookRotationAndRotateTowards) {
  ExpectNear(LookRotation({1, 0, 0}) * axis::Forward, {1, 0, 0});
  ExpectNear(LookRotation({1, 0, 0}) * axis::Up, {0, 1, 0});
  // A zero vector has no direction to look in, and gives the identity.
  EXPECT_EQ(LookRotation({0, 0, 0}), Identity());

  const Quat from = Identity();
  const Quat to = AngleAxis(90, axis::Up);
  EXPECT_NEAR(Angle(RotateTowards(from, to, 30), from), 30.0f, 1e-3f);
  // The step of 200 is larger than the 90 degrees between the two, so the result is exactly the
  // target.
  EXPECT_EQ(RotateTowards(from, to, 200), to) << "never overshoots";
  const Quat tiny = AngleAxis(0.1f, axis::Up);  // |dot| > 0.999999: counts as equal
  // The dot of two rotations is the cosine of half the angle between them. For 0.1 degrees that is
  // about 0.9999996, above the limit, so the target is returned even for a step of 0.
  EXPECT_EQ(RotateTowards(from, tiny, 0), tiny);
  EXPECT_EQ(RotateTowards(from, to, 0), from);
}

TEST(Space, TransformHierarchyKeepsOrLetsGoOfTheWorldPose) {
  testing::TestWorld world;
  GameObject& parent = world->activeScene().CreateObject("parent");
  GameObject& child = world->activeScene().CreateObject("child");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  child.transform().SetPosition({0, 0, 5});

  // By default the child keeps its world pose and its local one is worked out. Its offset from the
  // parent is (-10, 0, 5). The parent's right is now -Z and its forward +X, so the local position
  // is (-5, 0, -10).
  child.transform().SetParent(&parent.transform());
  ExpectNear(child.transform().position(), {0, 0, 5});
  ExpectNear(child.transform().localPosition(), {-5, 0, -10});

  child.transform().SetParent(nullptr, false);
  ExpectNear(child.transform().position(), {-5, 0, -10});  // the local pose is kept

  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0, 0, 1});
  child.transform().SetLocalRotation(Identity());
  // One unit along the parent's forward, which is +X, from x = 10.
  ExpectNear(child.transform().position(), {11, 0, 0});  // the parent faces +X
  ExpectNear(parent.transform().TransformDirection(axis::Forward), {1, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({11, 0, 0}), {0, 0, 1});

  // The child faces +X through its parent. A quarter turn about up brings it to -Z, and the next
  // one to -X. Both objects stand upright, so the self and world up axes agree here.
  child.transform().Rotate(axis::Up, 90, Space::Self);
  ExpectNear(child.transform().forward(), {0, 0, -1});
  child.transform().Rotate(axis::Up, 90, Space::World);
  ExpectNear(child.transform().forward(), {-1, 0, 0});
  // The target is a world point. The child stands at (11, 0, 0), so it faces +Z whatever its
  // parent's turn.
  child.transform().LookAt({11, 0, 10});
  ExpectNear(child.transform().forward(), {0, 0, 1});

  GameObject& second = world->activeScene().CreateObject("second", &parent.transform());
  // A new child goes after the existing ones.
  EXPECT_EQ(second.transform().GetSiblingIndex(), 1);
  second.transform().SetAsFirstSibling();
  EXPECT_EQ(parent.transform().GetChild(0), &second.transform());
  // Find goes by name, so the move within the siblings does not affect it.
  EXPECT_EQ(parent.transform().Find("child"), &child.transform());
}

}  // namespace
}  // namespace engine
