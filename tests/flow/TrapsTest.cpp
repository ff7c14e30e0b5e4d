// The cage and its trap point, and the final point, walked through by the player.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "game/enemy/Traps.h"
#include "tests/flow/FlowCrypt.h"

namespace game::testing {
namespace {

// Moves the player along the x axis and watches the cage, the sounds and the end panels. The
// player stands clear at 12, on the trap point at 15, inside the cage at 18 and on the final point
// at 33. Each teleport runs one frame so that the colliders notice the move, and a jump from 18 to
// 12 never touches the trap point.
class Cage : public FlowCrypt {
 protected:
  void Teleport(float x) {
    Obj("player").transform().SetPosition({x, 1, 0});
    Steps(1);
  }
  Traps& cage() { return Get<Traps>("cage"); }
  size_t Drops() { return Count("clip", "clip", "CageDrop"); }
};

TEST_F(Cage, DropsOnLeavingTheTrapPointAndLiftsAfterFiveSeconds) {
  Teleport(15);
  EXPECT_FALSE(cage().isTriggered) << "entering the point does nothing";
  Teleport(12);
  EXPECT_TRUE(cage().isTriggered);
  Seconds(2);
  Teleport(15);
  Teleport(12);
  EXPECT_EQ(Drops(), 1u) << "while the cage is down, leaving again does nothing";
  // Two seconds, two teleport frames and 2.9 s come to about 4.93 s since the drop, just short of
  // the lift; the next 0.2 s passes it.
  Seconds(2.9f);
  EXPECT_TRUE(cage().isTriggered);
  Seconds(0.2f);
  EXPECT_FALSE(cage().isTriggered);
  EXPECT_EQ(Count("clip", "clip", "CageLift"), 1u);
  Teleport(15);
  Teleport(12);
  EXPECT_EQ(Drops(), 2u) << "after it lifted, the next exit drops it again";
  // A lift scheduled by the ignored exit would have come about 7 s after the first drop, and this
  // point lies beyond that.
  Seconds(2.5f);
  EXPECT_TRUE(cage().isTriggered) << "the second exit of the first drop scheduled no lift";
  Seconds(2.6f);
  EXPECT_FALSE(cage().isTriggered);
  EXPECT_FALSE(Shown("gameFailed"));
}

TEST_F(Cage, APlayerCaughtInsideKeepsItDownAndLosesThreeSecondsLater) {
  Teleport(18);  // into the cage while it is still up
  EXPECT_TRUE(cage().isPlayerTraped);
  EXPECT_FALSE(cage().isTriggered);
  Teleport(15);
  Teleport(12);  // the drop
  EXPECT_TRUE(cage().isTriggered);
  // The three seconds run from entering the cage, not from the drop, and walking out to 12 does
  // not cancel them.
  Seconds(2.9f);
  EXPECT_FALSE(Shown("gameFailed"));
  Seconds(0.2f);
  EXPECT_TRUE(Shown("gameFailed"));
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_EQ(Events("game_over"), 1u);
  manager().ResumeGame();
  Seconds(4);
  EXPECT_TRUE(cage().isTriggered) << "a caught player keeps the cage down for good";
}

TEST_F(Cage, EveryEntryEndsTheLevelButTimeStopsTheLaterOnes) {
  Teleport(18);
  Teleport(12);
  Teleport(18);
  EXPECT_FALSE(cage().isTriggered) << "entering the cage does not drop it";
  // The first entry's call falls due at 3 s and stops time; the second, two frames behind it, is
  // still pending.
  Seconds(3.1f);
  EXPECT_EQ(Events("game_over"), 1u) << "the second call waits on the frozen clock";
  manager().ResumeGame();
  Seconds(0.2f);
  EXPECT_EQ(Events("game_over"), 2u);
}

TEST_F(Cage, TheFinalPointFiresOnceAndIgnoresOtherColliders) {
  // Stored before the level starts, because the final point has to be showing once it has started.
  world->Get<engine::Preferences>().SetInt("TaskCounter", 2);
  StartLevel();
  ASSERT_TRUE(Shown("finalPoint"));
  auto& crate = world->activeScene().CreateObject("crate");
  crate.transform().SetPosition({33, 1, 0});
  crate.AddComponent<engine::BoxCollider>();
  // A kinematic body stays where it is put instead of falling out of the point.
  crate.AddComponent<engine::RigidBody>().isKinematic = true;
  Steps(2);
  EXPECT_TRUE(Shown("finalPoint")) << "only the player sets it off";
  Teleport(33);
  EXPECT_FALSE(Shown("finalPoint"));
  Teleport(20);
  Teleport(33);
  Seconds(6);
  EXPECT_TRUE(Shown("gameComplete"));
  EXPECT_EQ(Events("game_complete "), 1u);
}

}  // namespace
}  // namespace game::testing
