// The first-person controller: walking, looking within limits, crouching under the
// free-height test, hard landings, and the postures that lock parts of it.
#include <functional>

#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/player/Rooms.h"

namespace game::testing {
namespace {

using engine::Vec3;

TEST_F(Rooms, WalkingMovesTheCapsuleAndADiagonalIsFaster) {
  StandAt(40);
  const Vec3 start = player().transform().position();
  input().SetAxis("Joystick Move Y", 1);
  Steps(30);
  const float straight = glm::length(player().transform().position() - start);
  EXPECT_TRUE(player().playerMoving);
  EXPECT_NEAR(straight, 3.0f * 0.5f, 0.2f) << "walkSpeed 3 for half a second";

  StandAt(40);
  // The Y axis is still held at 1 from the first walk, so adding X makes the diagonal: a length of
  // sqrt(2), about 1.41 times the straight distance.
  input().SetAxis("Joystick Move X", 1);
  Steps(30);
  const float diagonal = glm::length(player().transform().position() - Vec3(40, 1, 0));
  EXPECT_NEAR(diagonal / straight, std::sqrt(2.0f), 0.1f) << "the input is not normalised";

  input().SetAxis("Joystick Move X", 0);
  input().SetAxis("Joystick Move Y", 0);
  Steps(2);
  EXPECT_FALSE(player().playerMoving);
  EXPECT_GT(Count("clip", "clip", "CamMove"), 0u) << "walking plays the camera's move clip";
  EXPECT_GT(world->trace().Of("sound").size(), 0u) << "its events sound the footsteps";
}

TEST_F(Rooms, FootstepsStopWheneverWalkingStops) {
  struct Case {
    const char* why;
    std::function<void(PlayerController&)> stop;
    // For the fall, the watch ends at the landing, since the stick is still held and walking may
    // then start again.
    bool untilLanded;
  } cases[] = {
      {"hidden in a bed", [this](PlayerController&) { Get<HidePlace>("bed").Interact(); }, false},
      {"legs broken", [](PlayerController& p) { p.PlayerLegsBreak(); }, false},
      {"caught", [](PlayerController& p) { p.CatchPlayer(PlayerCatch::caught, {}); }, false},
      // 2.4 m: a fall of 0.7 s, not yet hard enough to break the legs.
      {"falling", [](PlayerController& p) { p.transform().SetPosition(p.transform().position() + Vec3(0, 2.4f, 0)); },
       true},
  };
  auto footsteps = [&] { return Count("sound", "clip", "step1") + Count("sound", "clip", "step2"); };
  auto& camera = Get<engine::AnimationPlayer>("cam");
  for (const auto& c : cases) {
    StandAt(40);
    input().SetAxis("Joystick Move Y", 1);
    // 45 frames are 0.75 s, just over the 0.67 s between footsteps, so at least one has sounded
    // before the stop.
    Steps(45);
    ASSERT_TRUE(camera.IsPlaying("CamMove")) << c.why;
    const size_t before = footsteps();
    ASSERT_GT(before, 0u) << c.why;
    c.stop(player());
    // A step falls every 0.67 s while the move clip plays, still holding the stick.
    int frames = 0;
    bool moveClip = false;
    for (; frames < 45; ++frames) {
      Steps(1);
      // Leaves before the clip is sampled, so a move clip restarted on landing is not counted
      // against the fall.
      if (c.untilLanded && player().characterController->isGrounded()) break;
      moveClip = moveClip || camera.IsPlaying("CamMove");
    }
    // The watch must outlast one footstep interval of about 40 frames to prove silence. Falling
    // 2.4 m takes 0.7 s, or 42 frames, so the early exit still passes.
    EXPECT_GT(frames, 40) << c.why;
    EXPECT_EQ(footsteps(), before) << c.why;
    EXPECT_FALSE(moveClip) << c.why;
    // Release the stick, leave the bed and clear both locks, or the next case would start with a
    // player unable to walk.
    input().SetAxis("Joystick Move Y", 0);
    if (player().hidePlace) Get<HidePlace>("bed").ExitHidePlace();
    player().locked = player().lockedMovement = false;
  }
}

TEST_F(Rooms, PitchStopsAtItsBoundAndWritesTheOppositeBound) {
  StandAt(40);
  // 50 sensitivity x 2 x 1/60 s: 1.67 degrees per frame per unit of input.
  input().SetAxis("Mouse Y", 10);
  // Input 10 turns about 16.7 degrees a frame, so ten frames ask for 167 degrees, well past the
  // bound of 80.
  Steps(10);
  EXPECT_FLOAT_EQ(player().clampX, 80.0f);
  // A positive accumulated pitch looks up; the camera's pitch angle is the lower bound.
  EXPECT_NEAR(player().cameraTransform->eulerAngles().x, 360.0f - 80.0f, 0.01f);
  EXPECT_GT(player().cameraTransform->forward().y, 0.9f);
  input().SetAxis("Mouse Y", 0);
}

TEST_F(Rooms, NoLookInputLosesTheView) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 1e38 is finite, but multiplied by the sensitivity of 50 it exceeds the float range. 1e30 stays
  // finite, yet is so large that adding one degree to it would change nothing.
  for (const float bad : {1e38f, -1e38f, 1e30f, inf, -inf, nan}) {
    StandAt(40);
    input().SetAxis("Mouse X", bad);
    input().SetAxis("Mouse Y", bad);
    Steps(3);
    input().SetAxis("Mouse X", 0);
    input().SetAxis("Mouse Y", 0);
    EXPECT_TRUE(std::isfinite(player().clampX)) << bad;
    EXPECT_LE(std::abs(player().clampY), 180.0f) << "a free yaw wraps; " << bad;
    // The view still answers: a small turn turns it by as much.
    const float yaw = player().transform().eulerAngles().y;
    ASSERT_TRUE(std::isfinite(yaw)) << bad;
    input().SetAxis("Mouse X", 0.6f);  // one degree a frame
    Steps(1);
    input().SetAxis("Mouse X", 0);
    // The remainder brings the difference into -180 to 180, so a turn from 359.5 to 0.5 counts as
    // 1 degree and not as -359.
    EXPECT_NEAR(std::remainder(player().transform().eulerAngles().y - yaw, 360.0f), 1.0f, 1e-2f) << bad;
    EXPECT_NEAR(glm::length(player().cameraTransform->forward()), 1.0f, 1e-4f) << bad;
  }
}

TEST_F(Rooms, LockedPlayerOnlyRefreshesCanBeCatchen) {
  StandAt(40);
  player().locked = true;
  // Cleared by hand so that the true value expected below can come only from the locked player's
  // update.
  player().canBeCatchen = false;
  const auto pose = player().transform().position();
  const auto yaw = player().transform().rotation();
  input().SetAxis("Joystick Move Y", 1);
  input().SetAxis("Mouse X", 5);
  Steps(10);
  EXPECT_TRUE(player().canBeCatchen);
  // Compared exactly, since a locked player must not drift even slightly while both inputs are
  // held.
  EXPECT_EQ(player().transform().position(), pose);
  EXPECT_EQ(player().transform().rotation(), yaw);
}

TEST_F(Rooms, CrouchIsToggledOnlyOnTheGroundAndStandingNeedsHeadroom) {
  StandAt(40);
  Press("Crouch");
  EXPECT_TRUE(player().crouch);
  // Crouching halves the walkSpeed of 3 at once, while the height takes some frames to follow.
  EXPECT_FLOAT_EQ(player().moveSpeed, 1.5f);
  Steps(60);
  EXPECT_NEAR(player().characterController->height, 1.0f, 0.01f) << "the height eases down";

  // A low beam over the head: standing up is refused.
  auto& beam = world->activeScene().CreateObject("beam");
  beam.transform().SetPosition({40, 1.5f, 0});
  // The beam spans y = 1.4 to 1.6: above the crouched height of 1, but too low to stand up under.
  beam.AddComponent<engine::BoxCollider>().size = {2, 0.2f, 2};
  Steps(1);
  EXPECT_LT(player().CheckDistance(), 2.0f);
  Press("Crouch");
  EXPECT_TRUE(player().crouch);

  // With the beam gone the same button press must work, which shows that the beam alone caused the
  // refusal.
  world->Destroy(beam);
  Steps(1);
  EXPECT_FLOAT_EQ(player().CheckDistance(), 3.0f) << "nothing above counts as 3";
  Press("Crouch");
  EXPECT_FALSE(player().crouch);

  // In the air the button does nothing.
  player().transform().SetPosition({40, 6, 0});
  // Two frames let the controller notice that it has left the ground, while the fall from this
  // height is far from over.
  Steps(2);
  ASSERT_FALSE(player().characterController->isGrounded());
  Press("Crouch");
  EXPECT_FALSE(player().crouch);
}

TEST_F(Rooms, OnlyAFallOfSevenMetresASecondArmsAHardLanding) {
  // Downward speed is negative and the bound itself counts as hard. A speed of 7 m/s corresponds
  // to a fall of about 2.5 m.
  for (const auto& [vy, hard] : {std::pair{-7.0f, true}, {-6.9f, false}, {-12.0f, true}, {0.0f, false}})
    EXPECT_EQ(PlayerController::FallingHard(vy), hard) << vy;
}

TEST_F(Rooms, BrokenLegsHealAfterLegsFixTimeOfGameTime) {
  StandAt(40);
  player().PlayerLegsBreak();
  Steps(60);
  world->time().SetTimeScale(0);
  // 300 frames would be 5 s, more than the 2 s needed, so a timer running on real time would have
  // healed by now. Counted in game time it is 1 s before the freeze and 0.9 s after it.
  Steps(300);
  EXPECT_TRUE(player().lockedMovement) << "frozen time does not heal";
  world->time().SetTimeScale(1);
  Steps(54);
  EXPECT_TRUE(player().lockedMovement) << "1.9 s of game time";
  Steps(6);
  EXPECT_FALSE(player().lockedMovement) << "2.0 s of game time";
}

TEST_F(Rooms, AFootstepIsNeverTheFirstClip) {
  StandAt(40);
  // Sixty calls give each clip ample chance to turn up: step0 must not appear, and both others
  // must.
  for (int i = 0; i < 60; ++i) player().FootStepPlay();
  EXPECT_EQ(Count("sound", "clip", "step0"), 0u);
  EXPECT_GT(Count("sound", "clip", "step1"), 0u);
  EXPECT_GT(Count("sound", "clip", "step2"), 0u);
}

TEST_F(Rooms, AHardLandingLocksTheLegsForLegsFixTime) {
  struct Case {
    float height;
    // A fall of 1 m lands at about 4.4 m/s and one of 4 m at about 8.9 m/s, on either side of the
    // bound of 7.
    bool breaks;
  } cases[] = {{1.0f, false}, {4.0f, true}};
  for (const auto& c : cases) {
    StandAt(40);
    player().lockedMovement = false;
    player().crouch = false;
    player().transform().SetPosition({40, 1 + c.height, 0});
    // Falling 4 m takes about 0.9 s, or 54 of these 90 frames, so the check comes some 0.6 s into
    // the 2 s lock.
    Steps(90);
    EXPECT_EQ(player().lockedMovement, c.breaks) << "from " << c.height << " m";
    if (!c.breaks) continue;
    EXPECT_TRUE(player().crouch);
    EXPECT_GE(Count("sound", "clip", "thud"), 1u);
    // Still looking, not walking.
    const Vec3 at = player().transform().position();
    input().SetAxis("Joystick Move Y", 1);
    input().SetAxis("Mouse X", 3);
    Steps(10);
    EXPECT_LT(glm::distance(player().transform().position(), at), 1e-3f);
    // The yaw has moved although the position has not: broken legs set lockedMovement, which
    // leaves looking free, unlike locked.
    EXPECT_NE(player().clampY, 0.0f);
    input().SetAxis("Mouse X", 0);
    Steps(120);  // legsFixTime 2 s, counted from the landing
    EXPECT_FALSE(player().lockedMovement);
    EXPECT_TRUE(player().crouch) << "still crouched until the player stands up";
    input().SetAxis("Joystick Move Y", 0);
  }
}

}  // namespace
}  // namespace game::testing
