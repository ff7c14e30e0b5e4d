// The wandering attacker in a room split by a wall (tests/fixtures/flow/attacker.json):
// the attacker starts at z -3, the player stands beyond the wall at z 3.
#include "engine/nav/NavAgent.h"
#include "game/enemy/AIEnemyWithAttack.h"
#include "tests/support/LevelTest.h"

namespace game {
namespace {

class Attacker : public engine::testing::LevelTest {
 protected:
  using State = AIEnemyWithAttack::AIState;
  void SetUp() override {
    Load("Attacker", CRYPT_SOURCE_DIR "/tests/fixtures/flow/attacker.json");
    Steps(1);
  }
  AIEnemyWithAttack& attacker() { return Get<AIEnemyWithAttack>("attacker"); }
  void PlacePlayer(const engine::Vec3& at) { Obj("player").transform().SetPosition(at); }
  size_t Attacks() { return Count("log", "message", "Attacking Player!"); }
};

TEST_F(Attacker, StartsWithTheDefaultsAndChasesThroughWalls) {
  EXPECT_EQ(attacker().wanderRadius, 500.0f);
  EXPECT_EQ(attacker().seeDistance, 10.0f);
  EXPECT_EQ(attacker().attackDistance, 2.0f);
  EXPECT_EQ(attacker().wanderWaitTime, 2.0f);
  EXPECT_EQ(attacker().attackCooldown, 1.5f);
  EXPECT_EQ(attacker().currentState, State::Chase) << "6 m away, behind the wall";
  PlacePlayer({0, 1, 9.5f});
  Steps(30);
  EXPECT_EQ(attacker().currentState, State::Wander) << "out of sight distance";
}

TEST_F(Attacker, AttacksOnItsCooldownAndKeepsItsStoppingDistance) {
  PlacePlayer(attacker().transform().position() + engine::Vec3(1, 0, 0));
  Steps(2);
  EXPECT_EQ(attacker().currentState, State::Attack);
  EXPECT_EQ(Get<engine::NavAgent>("attacker").stoppingDistance, 1.0f);
  // Game time is about 0.05 s: the first blow waits for the cooldown from time 0.
  EXPECT_EQ(Attacks(), 0u);
  StepUntil([&] { return Attacks() == 1; }, 120);
  EXPECT_NEAR(world->time().time(), 1.5, 0.02);
  Steps(60);
  EXPECT_EQ(Attacks(), 1u);
  Steps(40);
  EXPECT_EQ(Attacks(), 2u);
  PlacePlayer({0, 1, 3});
  Steps(3);
  EXPECT_NE(attacker().currentState, State::Attack);
  EXPECT_EQ(Get<engine::NavAgent>("attacker").stoppingDistance, 1.0f);
}

}  // namespace
}  // namespace game
