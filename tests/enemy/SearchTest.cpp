// Chase, loss of sight, tracking for lostTime, and the search of the last point.
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

using engine::Vec3;

Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v;
}

class Search : public Crypt {
 protected:
  // The enemy in room 2 looking along +X at the player: seen at once.
  void SeePlayer() {
    PlaceEnemy({3, 0, -3}, 90);
    PlacePlayer({7, 1, 3.5f});
    player().transform().SetPosition({6.5f, 1, -3.5f});
    Steps(1);
    ASSERT_TRUE(enemy().seePlayer);
    ASSERT_TRUE(enemy().chasePlayer);
  }
  // Out of sight without moving away: hiding counts as unseen and unheard.
  void LoseSight() { player().hidePlace = engine::Ref<HidePlace>(&Get<HidePlace>("chest")); }
};

TEST_F(Search, AfterLostTimeTheSearchPointIsWhereThePlayerIsThen) {
  SeePlayer();
  LoseSight();
  Steps(1);
  EXPECT_FALSE(enemy().seePlayer);
  EXPECT_TRUE(enemy().searchPlayer);
  EXPECT_TRUE(enemy().chasePlayer) << "tracking the true position for lostTime";

  Seconds(1);
  const Vec3 movedTo{8.5f, 1, 3.5f};
  player().transform().SetPosition(movedTo);
  EXPECT_TRUE(StepUntil([&] { return !enemy().chasePlayer; }, 90));
  EXPECT_LT(glm::distance(Flat(enemy().lastSawPoint), Flat(movedTo)), 0.05f)
      << "not where it was last seen, but where it is when the time runs out";
  EXPECT_TRUE(enemy().searchPlayer);
}

TEST_F(Search, ReachingTheSearchPointStartsTheLookAroundAndThenThePatrol) {
  Enemy& e = enemy();
  Obj("player").SetActive(false);
  e.CallEnemy({5, 0, -1});
  ASSERT_FALSE(Enemy::IsNone(e.lastSawPoint));
  ASSERT_TRUE(StepUntil([&] { return e.searchState == SearchState::lookingAround; }, 600));
  EXPECT_TRUE(Enemy::IsNone(e.lastSawPoint));
  const float short_ = glm::distance(Obj("enemy").transform().position(), Vec3(5, 0, -1));
  EXPECT_LE(short_, 2.1f);
  EXPECT_GT(short_, 1.5f) << "it looks around 2 m short of the point, well before its stopping distance";
  Steps(1);
  EXPECT_TRUE(Get<engine::Animator>("enemy").GetBool("Patrol")) << "the look-around pose";
  EXPECT_TRUE(StepUntil([&] { return e.searchState == SearchState::none; }, 130));
  EXPECT_FALSE(Get<engine::Animator>("enemy").GetBool("Patrol"));
  Steps(1);
  EXPECT_GE(e.wpID, 1) << "the patrol chose its next waypoint";
}

TEST_F(Search, APointHeardBeforeTheChaseIsWalkedToFirst) {
  Enemy& e = enemy();
  PlaceEnemy({6, 0, 0}, 90);
  PlacePlayer({3, 1, 0});  // behind it, 3 m away: heard, not seen
  // Footsteps without walking: with movement locked the flag keeps its value.
  player().lockedMovement = true;
  player().playerMoving = true;
  Steps(1);
  const Vec3 heard = e.lastSawPoint;
  ASSERT_FALSE(Enemy::IsNone(heard));
  ASSERT_FALSE(e.seePlayer);

  player().playerMoving = false;  // silent now, so the heard point stays
  player().transform().SetPosition({9, 1, 0});  // in front: the chase
  Steps(1);
  ASSERT_TRUE(e.seePlayer);
  EXPECT_EQ(e.lastSawPoint, heard) << "sight does not clear the point";
  LoseSight();
  Steps(1);
  EXPECT_LT(glm::distance(Flat(agent().destination()), Flat(heard)), 0.05f)
      << "the search point's request comes after the chase's";
}

TEST_F(Search, CallEnemyIsIgnoredWhileThePlayerIsSeen) {
  SeePlayer();
  enemy().CallEnemy({-5, 0, 0});
  EXPECT_TRUE(Enemy::IsNone(enemy().lastSawPoint));
}

}  // namespace
}  // namespace game::testing
