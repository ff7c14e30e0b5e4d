#pragma once
// The player fixture (tests/fixtures/player/rooms.json): a row of stations along +X, each
// with something to use 2-3 m ahead of the player's spot: a two-sided door (x 0), a
// key-locked door (x 5), a door with two padlocks (x 10), a key with a follow-up task
// (x 15), a padlock key (x 17), a relic (x 19), a bed (x 25) and a chest (x 30).
#include "game/player/PlayerController.h"
#include "tests/support/LevelTest.h"

namespace game::testing {

class Rooms : public engine::testing::LevelTest {
 protected:
  void SetUp() override {
    Load("PlayerRooms", CRYPT_SOURCE_DIR "/tests/fixtures/player/rooms.json");
    ASSERT_NE(world->activeScene().FindByLevelId("player"), nullptr) << "the fixture did not load";
    Steps(2);  // start, and let the capsule settle on the floor
  }

  PlayerController& player() { return Get<PlayerController>("player"); }

  // Stands the player on the spot in front of station x, looking along +Z (or -Z from
  // behind the stations' far side when `fromBehind`).
  void StandAt(float x, bool fromBehind = false) {
    auto& t = player().transform();
    t.SetPositionAndRotation({x, 1, fromBehind ? 6.0f : 0.0f}, engine::FromEuler({0, fromBehind ? 180.0f : 0.0f, 0}));
    player().cameraTransform->SetLocalRotation(engine::Identity());
    player().clampX = 0;
    Steps(1);
  }
  int TaskCounter() { return world->Get<engine::Preferences>().GetInt("TaskCounter", 0); }
};

}  // namespace game::testing
