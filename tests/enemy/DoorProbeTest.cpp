// The stalker's door probe: closed doors ahead of its head open, key locks are removed
// for good, padlocked doors only rattle, and the navmesh keeps it from walking through them.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/nav/NavDoorway.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/world/Door.h"
#include "game/world/DoorSiders.h"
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

TEST_F(DoorProbe, APadlockedDoorIsClosedToTheNavmeshFromTheStart) {
  std::ifstream in(CRYPT_SOURCE_DIR "/tests/fixtures/enemy/crypt.json");
  auto level = nlohmann::json::parse(in);
  for (auto& obj : level["objects"])
    if (obj["id"] == "door")
      for (auto& c : obj["components"])
        if (c["type"] == "Door") c["locksCount"] = 1;
  const auto dir = engine::testing::TempDir("padlocked");
  std::ofstream(dir / "level.json") << level.dump();
  Load("EnemyCrypt", (dir / "level.json").string());
  std::filesystem::remove_all(dir);
  Steps(1);
  EXPECT_TRUE(Get<engine::NavDoorway>("doorFrame").closed());
}

// The catch turns the stalker in its frame update before the probe looks: a door side
// the turn brings in front of the head is used in that same frame.
TEST_F(Crypt, TheProbeLooksWhereTheCatchHasJustTurnedTheHead) {
  PlaceEnemy({4, 0, -3}, 90);
  player().transform().SetRotation(engine::FromEuler({0, 90, 0}));  // a long turn for the camera
  // Between the enemy's facing (yaw 90) and the player's direction (yaw 40), 0.7 m ahead.
  auto& side = world->activeScene().CreateObject("sideInTheWay");
  side.SetLayer(11);
  side.transform().SetPosition({4.634f, 1.7f, -2.704f});
  side.AddComponent<engine::BoxCollider>().size = {0.1f, 0.3f, 0.1f};
  auto& doorSide = side.AddComponent<DoorSiders>();
  doorSide.doorSideID = 1;
  doorSide.genDoor = engine::Ref<Door>(&Get<Door>("door"));
  PlacePlayer({4.96f, 1, -1.85f});
  ASSERT_EQ(enemy().catchPlayerState, CatchPlayerState::turning);

  auto headFacesTheSide = [&] {
    const auto hit = world->Get<engine::Physics>().Raycast(enemy().head->position(), enemy().head->forward(), 1.0f,
                                                           enemy().doorsLayer);
    return hit && hit->gameObject == &side;
  };
  int facing = -1, opened = -1;
  for (int frame = 0; frame < 60 && opened < 0; ++frame) {
    Steps(1);
    if (facing < 0 && headFacesTheSide()) facing = frame;
    if (Get<Door>("door").state != DoorState::closed) opened = frame;
  }
  ASSERT_GE(facing, 0) << "the turn passes the side";
  EXPECT_EQ(opened, facing);
  EXPECT_EQ(Get<Door>("door").state, DoorState::openB);
}

}  // namespace
}  // namespace game::testing
