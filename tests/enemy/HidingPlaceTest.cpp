// The stalker told of a hiding place: it walks there, waits, and strikes if the player
// is still inside: in a bed on the spot, in a chest by opening it first.
#include <functional>

#include "game/enemy/IKControl.h"
#include "game/player/InteractCallEvent.h"
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Drives the stalker through a hiding-place check, from being told of the place to the strike or
// to giving up. HideIn starts one through the place's own event, which registers the place with
// both the player and the stalker; the tests then step frames and follow searchState,
// catchPlayerState and whether the agent is enabled. The full path is the walk, a wait with the
// agent off, a frame of foundHidden, and then the strike. Other tests break that path by taking
// the player out, moving or revealing the player, or not telling the stalker.
class Hiding : public Crypt {
 protected:
  // Hides the player through the place's own event, which also tells the stalker.
  void HideIn(const std::string& place) {
    Get<InteractCallEvent>(place).InteractCall();
    // A failed ASSERT here only returns from this helper; the calling test goes on with its next
    // line.
    ASSERT_EQ(player().hidePlace.get(), &Get<HidePlace>(place));
    ASSERT_EQ(enemy().playerHidePlace.get(), &Get<HidePlace>(place));
  }
  // The state alone is not enough: searchState stays atHidePlace after an empty inspection, and
  // only the disabled agent tells the wait from what follows it.
  bool Waiting() { return enemy().searchState == SearchState::atHidePlace && !agent().enabled(); }
};

TEST_F(Hiding, FoundInABedThePlayerIsStruckAndTheLevelEnds) {
  PlaceEnemy({4, 0, 2}, 180);
  HideIn("bed");
  // Gives the level-gaze check below something to undo: a pitch left at 20 degrees would miss its
  // 0.1 degree limit.
  player().cameraTransform->SetLocalRotation(engine::FromEuler({20, 0, 0}));  // looking down
  ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 600));
  EXPECT_NEAR(engine::Angle(Obj("enemy").transform().rotation(), Obj("bedEnemy").transform().rotation()), 0, 0.01f);
  ASSERT_TRUE(StepUntil([&] { return enemy().catchPlayerState == CatchPlayerState::foundHidden; }, 130));
  // The decision and the catch are separate frames: foundHidden is set in one, and the next acts
  // on it.
  Steps(1);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::struckInBed);
  EXPECT_TRUE(player().locked);
  EXPECT_EQ(player().hidePlace.get(), &Get<HidePlace>("bed")) << "still registered in the bed";
  // The stalker is put exactly on the bedEnemy marker, whose rotation it already took while
  // waiting.
  EXPECT_LT(glm::distance(Obj("enemy").transform().position(), Obj("bedEnemy").transform().position()), 1e-4f);
  EXPECT_EQ(Get<engine::Animator>("enemy").GetInteger("HitID"), 2);
  EXPECT_TRUE(Get<IKControl>("enemy").ikActive);
  EXPECT_EQ(Count("clip", "clip", "CamBedHit"), 1u);
  // The player's body and camera face the stalker, level.
  const Vec3 toEnemy = Obj("enemy").transform().position() - player().transform().position();
  EXPECT_LT(engine::AngleBetween(player().cameraTransform->forward(), {toEnemy.x, 0, toEnemy.z}), 0.1f);
  Steps(1);
  EXPECT_EQ(Get<engine::Animator>("enemy").currentState(), "StrikeBed");

  // The strike's clip ends the level through its event.
  Seconds(1.3f);
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_TRUE(Obj("gameFailed").activeSelf());
  EXPECT_EQ(Count("sound", "clip", "hit"), 1u);
  EXPECT_EQ(Get<engine::Animator>("enemy").lastLookAt().weight, 1.0f) << "the head looks at the player";

  enemy().RestartEnemyStats();
  EXPECT_FALSE(Get<IKControl>("enemy").ikActive) << "a restart lets the head go";
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::none);
}

TEST_F(Hiding, FoundInAChestThePlayerIsCaughtLikeInTheOpen) {
  PlaceEnemy({-4, 0, -2}, -90);
  PlacePlayer({-6.5f, 1, -3});
  HideIn("chest");
  ASSERT_TRUE(StepUntil([&] { return enemy().catchPlayerState == CatchPlayerState::foundHidden; }, 900));
  Steps(1);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::turning);
  EXPECT_TRUE(player().locked);
  EXPECT_EQ(Count("clip", "clip", "ChestOpen"), 1u);
  // One catch sound in all, so the frame PlacePlayer ran with the player still in the open brought
  // no catch of its own.
  EXPECT_EQ(Count("sound", "clip", "catch"), 1u);
  ASSERT_TRUE(StepUntil([&] { return enemy().catchPlayerState == CatchPlayerState::struck; }, 120));
  // HitID selects the strike: 0 goes with StrikeOpen here, 2 with StrikeBed in the bed test.
  EXPECT_EQ(Get<engine::Animator>("enemy").GetInteger("HitID"), 0);
  Steps(1);
  EXPECT_EQ(Get<engine::Animator>("enemy").currentState(), "StrikeOpen");
}

TEST_F(Hiding, LeavingBeforeTheStalkerArrivesMakesItForgetThePlace) {
  PlaceEnemy({4, 0, 2}, 180);
  HideIn("bed");
  Steps(10);
  Get<HidePlace>("bed").ExitHidePlace();
  // Behind the stalker, which set out from z 2 facing -z, so that it does not simply see the
  // player.
  player().transform().SetPosition({9, 1, 4});
  Steps(1);
  EXPECT_FALSE(enemy().playerHidePlace);
  EXPECT_NE(enemy().searchState, SearchState::atHidePlace);
}

TEST_F(Hiding, ThePlaceIsForgottenOnceThePlayerIsNotSafelyInIt) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool forgotten;
  } cases[] = {
      {"still inside", [] {}, false},
      {"left it", [&] { Get<HidePlace>("bed").ExitHidePlace(); }, true},
      {"moved to another place", [&] { Get<HidePlace>("chest").Interact(); }, true},
      {"seen", [&] { enemy().seePlayer = true; }, true},
  };
  enemy().SetEnabled(false);  // the step is run by hand below
  for (const auto& c : cases) {
    HideIn("bed");
    // Cleared before the change runs, since the last case sets this very flag; HideIn likewise
    // registers the bed afresh after the cases that left it.
    enemy().seePlayer = false;
    c.change();
    enemy().CheckHidePlace();
    EXPECT_EQ(!enemy().playerHidePlace, c.forgotten) << c.what;
  }
}

TEST_F(Hiding, LeavingBetweenTheDecisionAndTheCatchCancelsIt) {
  PlaceEnemy({4, 0, 2}, 180);
  HideIn("bed");
  ASSERT_TRUE(StepUntil([&] { return enemy().catchPlayerState == CatchPlayerState::foundHidden; }, 900));
  // No frame runs between the decision and this exit, so the next step must look again at whether
  // the player is still inside before it catches.
  Get<HidePlace>("bed").ExitHidePlace();
  Steps(1);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::none);
  EXPECT_TRUE(agent().enabled());
  EXPECT_FALSE(enemy().playerHidePlace);
  EXPECT_FALSE(player().locked);
}

TEST_F(Hiding, AnEmptyInspectionLeavesSearchState2AndIgnoresNewCalls) {
  PlaceEnemy({4, 0, 2}, 180);
  HideIn("bed");
  ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 600));
  // Leaving while it waits does not shorten the wait. Out of its sight: behind it.
  Get<HidePlace>("bed").ExitHidePlace();
  player().transform().SetPosition({9, 1, 4.5f});
  // The agent coming back on marks the end of the wait; 130 steps are a little over 2 s at 60 a
  // second.
  ASSERT_TRUE(StepUntil([&] { return agent().enabled(); }, 130));
  EXPECT_FALSE(enemy().playerHidePlace);
  EXPECT_EQ(enemy().searchState, SearchState::atHidePlace);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::none);

  Get<HidePlace>("bed").Interact();
  // Interact only hides the player, so the stalker is told by hand.
  enemy().SendHidePlace();
  const Vec3 at = Obj("enemy").transform().position();
  Seconds(1);
  EXPECT_LT(glm::distance(Obj("enemy").transform().position(), at), 0.05f)
      << "searchState 2 blocks the walk to the new call";
}

TEST_F(Hiding, HidingWithoutTellingTheStalkerNeverBringsItThere) {
  PlaceEnemy({4, 0, 2}, 180);
  Get<HidePlace>("bed").Interact();
  Seconds(3);
  EXPECT_FALSE(enemy().playerHidePlace);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::none);
}

}  // namespace
}  // namespace game::testing
