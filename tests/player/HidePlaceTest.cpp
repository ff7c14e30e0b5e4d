// Hiding in beds and chests, and coming out again.
#include "tests/player/Rooms.h"

namespace game::testing {
namespace {

TEST_F(Rooms, HidingPutsTheBodyInsideAndUnhideBringsItOut) {
  StandAt(25);
  Press("Use");
  PlayerController& p = player();
  ASSERT_EQ(p.hidePlace.get(), &Get<HidePlace>("bed"));
  EXPECT_TRUE(p.lockedMovement);
  EXPECT_TRUE(p.crouch);
  EXPECT_NEAR(glm::distance(p.transform().position(), Obj("bedIn").transform().position()), 0, 1e-4f);
  EXPECT_NEAR(p.transform().eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(p.clampXaxis, engine::Vec2(-30, 30));
  EXPECT_NEAR(p.clampYaxis.x, 120.0f, 1e-3f);
  EXPECT_NEAR(p.clampYaxis.y, 240.0f, 1e-3f);
  EXPECT_EQ(Count("sound", "clip", "hide"), 1u);
  EXPECT_EQ(Count("clip", "clip", "BedIn"), 1u);

  // The accumulated yaw starts at the bed's own: a small turn is a small turn, not a
  // jump to the nearest bound.
  input().SetAxis("Mouse X", 0.6f);  // one degree a frame
  Steps(1);
  EXPECT_NEAR(p.transform().eulerAngles().y, 181.0f, 0.01f);

  // Inside: the view turns within its limits, the body does not move.
  input().SetAxis("Joystick Move Y", 1);
  input().SetAxis("Mouse X", 10);
  Steps(60);
  EXPECT_NEAR(glm::distance(p.transform().position(), Obj("bedIn").transform().position()), 0, 1e-4f);
  EXPECT_NEAR(p.transform().eulerAngles().y, 240.0f, 0.01f) << "stopped at the hiding place's bound";
  input().SetAxis("Mouse X", 0);

  Press("Unhide");
  EXPECT_FALSE(p.hidePlace);
  EXPECT_FALSE(p.lockedMovement);
  EXPECT_FALSE(p.crouch);
  EXPECT_EQ(p.clampXaxis, engine::Vec2(-90, 90));
  EXPECT_FALSE(p.clampByY);
  EXPECT_EQ(Count("clip", "clip", "BedOut"), 1u);
  EXPECT_GT(glm::distance(p.transform().position(), Obj("bedOut").transform().position()), 0.01f)
      << "on the frame of leaving the player already walks";
  input().SetAxis("Joystick Move Y", 0);
}

TEST_F(Rooms, HidingAgainRunsTheEntryAgainWithoutLeaving) {
  StandAt(25);
  Press("Use");
  Get<HidePlace>("chest").Interact();
  EXPECT_EQ(player().hidePlace.get(), &Get<HidePlace>("chest"));
  EXPECT_EQ(Count("clip", "clip", "BedOut"), 0u);
  EXPECT_EQ(Count("sound", "clip", "unhide"), 0u);
  Steps(1);
  Press("Unhide");
  EXPECT_EQ(Count("clip", "clip", "ChestClose"), 1u);
  // Standing still at outPlace; only the capsule's settling onto the floor moves it.
  const engine::Vec3 off = player().transform().position() - Obj("chestOut").transform().position();
  EXPECT_LT(glm::length(engine::Vec2(off.x, off.z)), 1e-4f);
  EXPECT_LT(std::abs(off.y), 0.1f);
  EXPECT_LT(engine::Angle(player().transform().rotation(), Obj("chestOut").transform().rotation()), 0.01f);
  Press("Unhide");  // no hiding place: nothing happens
  EXPECT_EQ(Count("sound", "clip", "unhide"), 1u);
}

TEST_F(Rooms, HidingCancelsThePendingLegFix) {
  StandAt(25);
  player().PlayerLegsBreak();
  ASSERT_TRUE(player().lockedMovement);
  Get<HidePlace>("bed").Interact();  // the crouched view is below the bed's collider
  Steps(1);
  Press("Unhide");
  EXPECT_FALSE(player().lockedMovement);
  player().Hide(1);
  Steps(150);  // longer than legsFixTime: the cancelled wait must not unlock
  EXPECT_TRUE(player().lockedMovement);
}

TEST_F(Rooms, CaughtInsideThePlayerCannotLeave) {
  StandAt(25);
  Press("Use");
  player().CatchPlayer(PlayerCatch::caughtInBed, "CamHit");
  Press("Unhide");
  EXPECT_EQ(player().hidePlace.get(), &Get<HidePlace>("bed"));
  EXPECT_LT(glm::distance(player().transform().position(), Obj("bedIn").transform().position()), 1e-4f);
  EXPECT_EQ(Count("clip", "clip", "BedOut"), 0u);
}

TEST_F(Rooms, TheProbeStillWorksFromInside) {
  StandAt(25);
  Press("Use");
  // Lying at bedIn, looking along -Z under the bed's frame.
  Obj("relic").transform().SetPosition({25, 1.3f, 3.5f});
  Steps(1);
  Press("Use");
  EXPECT_EQ(player().inventory->CurrentItemID, 3);
  EXPECT_EQ(player().hidePlace.get(), &Get<HidePlace>("bed"));
}

}  // namespace
}  // namespace game::testing
