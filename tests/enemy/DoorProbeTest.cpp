// The stalker's door probe: closed doors ahead of its head open, key locks are removed
// for good, padlocked doors only rattle, and the navmesh keeps it from walking through them.
#include "game/world/Door.h"
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

class DoorProbe : public Crypt {
 protected:
  void SetUp() override {
    Crypt::SetUp();
    Obj("player").SetActive(false);
  }
  Door& door() { return Get<Door>("door"); }
  // In the corridor before side A, head facing the door, standing still.
  void FaceTheDoor() {
    PlaceEnemy({-0.8f, 0, 0}, 90);
    agent().SetEnabled(false);
  }
};

TEST_F(DoorProbe, AKeyLockedDoorIsUnlockedAndOpenedInOneFrame) {
  door().locked = true;
  FaceTheDoor();
  Steps(1);
  EXPECT_FALSE(door().locked);
  EXPECT_EQ(door().state, DoorState::openA) << "opened towards side A, the side the ray hit";
  EXPECT_EQ(Count("sound", "clip", "unlock"), 1u);
  EXPECT_EQ(Count("clip", "clip", "OpenA"), 1u);
  Steps(60);
  EXPECT_EQ(Count("clip", "clip", "OpenA"), 1u) << "an open door is left alone";
  EXPECT_EQ(Count("clip", "clip", "CloseA"), 0u);
}

TEST_F(DoorProbe, APadlockedDoorRattlesEachTimeItsRefusalEnds) {
  door().locksCount = 1;
  door().UpdateState();
  FaceTheDoor();
  Steps(60);
  // The refusal clip lasts 0.3 s: a new one starts on the frame after each ends.
  EXPECT_EQ(Count("clip", "clip", "TryOpen"), 4u);
  EXPECT_EQ(door().state, DoorState::closed);
}

TEST_F(DoorProbe, AClosedDoorStaysPassableButAPadlockedOneDoesNot) {
  Enemy& e = enemy();
  e.SetEnabled(false);  // walk by hand: no patrol, no door probe
  agent().Warp({-6, 0, 0});
  agent().SetDestination({6, 0, 0});
  Seconds(10);
  EXPECT_GT(Obj("enemy").transform().position().x, 5) << "a closed door is no wall to the navmesh";

  door().locksCount = 1;
  door().UpdateState();
  agent().Warp({-6, 0, 0});
  agent().SetDestination({6, 0, 0});
  Seconds(10);
  EXPECT_LT(Obj("enemy").transform().position().x, 0) << "it walks up to a padlocked door, never through";
}

}  // namespace
}  // namespace game::testing
