// What the stalker sees and hears: line of sight, the field-of-view band, hearing that
// needs a moving player within reach (half of it for a crouching one).
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

using engine::Vec3;

TEST_F(Crypt, SightAndHearingFollowTheirRules) {
  struct Case {
    const char* what;
    Vec3 player;  // the enemy stands at (5, 0, 0) facing +Z
    bool moving, crouching, hidden;
    bool heard, seen;
    float seeDistance = 15;  // the fixture's
  } cases[] = {
      {"still, in front", {5, 1, 3}, false, false, false, false, true},
      {"moving, in front", {5, 1, 2.5f}, true, false, false, true, true},
      {"moving, behind within reach", {5, 1, -2.5f}, true, false, false, true, false},
      {"crouching behind, beyond half the reach", {5, 1, -2.5f}, true, true, false, false, false},
      {"crouching behind, within half the reach", {5, 1, -0.9f}, true, true, false, true, false},
      {"hidden, right in front", {5, 1, 2}, true, false, true, false, false},
      {"moving, beyond the reach", {5, 1, -3.2f}, true, false, false, false, false},
      {"still, its middle beyond sight but its body within", {5, 1, 3.1f}, false, false, false, false, true, 3},
  };
  Enemy& e = enemy();
  e.SetEnabled(false);  // the senses are run by hand below
  for (const auto& c : cases) {
    PlaceEnemy({5, 0, 0}, 0);
    PlacePlayer(c.player);
    player().playerMoving = c.moving;
    player().crouch = c.crouching;
    player().hidePlace = c.hidden ? engine::Ref<HidePlace>(&Get<HidePlace>("bed")) : engine::Ref<HidePlace>();
    e.seePlayer = e.chasePlayer = e.searchPlayer = false;
    e.lastSawPoint = Vec3(0);
    e.closeDistance = 3;
    e.seeDistance = c.seeDistance;
    e.SearchPlayer();
    e.StopAllSequences();
    EXPECT_EQ(!Enemy::IsNone(e.lastSawPoint), c.heard) << c.what;
    EXPECT_EQ(e.seePlayer, c.seen) << c.what;
  }
}

TEST_F(Crypt, AWallBlocksBothSensesAndALowerFovBoundLeavesABlindCone) {
  Enemy& e = enemy();
  e.SetEnabled(false);
  // Room 1 and room 2 with the wall between them.
  PlaceEnemy({-3, 0, 3}, 90);
  PlacePlayer({2.5f, 1, 3});
  player().playerMoving = true;
  e.SearchPlayer();
  EXPECT_FALSE(e.seePlayer);
  EXPECT_TRUE(Enemy::IsNone(e.lastSawPoint));

  PlaceEnemy({5, 0, 0}, 0);
  PlacePlayer({5, 1, 3});
  e.enemyFOV = {20, 60};
  EXPECT_TRUE(e.PlayerRaycast());
  EXPECT_FALSE(e.PlayerFOV()) << "straight ahead is inside the blind cone";
  e.enemyFOV = {0, 60};
  EXPECT_TRUE(e.PlayerFOV());
}

TEST_F(Crypt, HearingReachesOnlyAsFarAsTheSightRay) {
  Enemy& e = enemy();
  e.SetEnabled(false);
  e.closeDistance = 30;
  e.seeDistance = 4;
  PlaceEnemy({4, 0, -4}, 180);
  PlacePlayer({8, 1, 4});
  player().playerMoving = true;
  e.SearchPlayer();
  EXPECT_TRUE(Enemy::IsNone(e.lastSawPoint));
}

}  // namespace
}  // namespace game::testing
