#pragma once
// The stalker's fixture (tests/fixtures/enemy/crypt.json): room 1 (x -10..-2) and room 2
// (x 2..10), z -5..5, joined by a corridor (z -1..1) with a door at x 0. The enemy starts
// in room 1, the player in room 2. The door's side A (x -0.05) faces room 1, side B room 2.
// Waypoints: wp0 (never a target) and wp1 in room 1, wp2 and wp3 in room 2. A chest stands
// in room 1 and a bed in room 2, both at z -3; using either hides the player and tells the
// stalker.
#include "game/enemy/Enemy.h"
#include "tests/support/LevelTest.h"

namespace game::testing {

class Crypt : public engine::testing::LevelTest {
 protected:
  void SetUp() override {
    Load("EnemyCrypt", CRYPT_SOURCE_DIR "/tests/fixtures/enemy/crypt.json");
    ASSERT_NE(world->activeScene().FindByLevelId("enemy"), nullptr) << "the fixture did not load";
    Steps(1);  // start; the player's capsule finds the floor
  }

  Enemy& enemy() { return Get<Enemy>("enemy"); }
  PlayerController& player() { return Get<PlayerController>("player"); }
  engine::NavAgent& agent() { return Get<engine::NavAgent>("enemy"); }
  float Seconds(float s) {
    Steps(static_cast<int>(s * 60.0f + 0.5f));
    return s;
  }

  // Places the enemy on the mesh facing `yaw` degrees, and the player standing at `at`.
  void PlaceEnemy(const engine::Vec3& at, float yaw) {
    agent().Warp(at);
    Obj("enemy").transform().SetRotation(engine::FromEuler({0, yaw, 0}));
  }
  void PlacePlayer(const engine::Vec3& at) {
    player().transform().SetPosition(at);
    Steps(1);
  }
};

}  // namespace game::testing
