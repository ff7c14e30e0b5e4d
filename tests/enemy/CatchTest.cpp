// The catch in the open: a seen, grounded player within catchDistance is frozen, and the
// camera, the enemy and the player's body turn to face each other until the strike.
#include "engine/physics/RigidBody.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"
#include "tests/enemy/Crypt.h"

namespace game::testing {
namespace {

using engine::Vec3;

class Catch : public Crypt {
 protected:
  void FaceEachOther() {
    PlaceEnemy({4, 0, -3}, 90);
    player().transform().SetRotation(engine::FromEuler({0, 90, 0}));  // looking away from it
  }
  float CameraOffHead() {
    auto& cam = *player().cameraTransform;
    return engine::Angle(cam.rotation(), engine::LookRotation(enemy().head->position() - cam.position()));
  }
};

TEST_F(Catch, AnAirbornePlayerIsCaughtOnlyOnceItLands) {
  FaceEachOther();
  player().transform().SetPosition({5.2f, 2.5f, -3});
  Steps(2);  // the flag is the grounded state of the last move
  ASSERT_TRUE(enemy().seePlayer);
  ASSERT_FALSE(player().canBeCatchen);
  ASSERT_EQ(enemy().catchPlayerState, CatchPlayerState::none);
  ASSERT_TRUE(StepUntil([&] { return enemy().catchPlayerState != CatchPlayerState::none; }, 120));
  EXPECT_TRUE(player().canBeCatchen);
  EXPECT_TRUE(player().locked);
  EXPECT_FALSE(agent().enabled());
  EXPECT_EQ(Count("sound", "clip", "catch"), 1u);
}

TEST_F(Catch, TheTurnEndsWhenTheCameraLooksAtTheHead) {
  FaceEachOther();
  PlacePlayer({5.2f, 1, -3});
  ASSERT_EQ(enemy().catchPlayerState, CatchPlayerState::turning);
  const float startAngle = CameraOffHead();
  ASSERT_GT(startAngle, 90.0f);
  int frames = 0;
  while (enemy().catchPlayerState == CatchPlayerState::turning && frames < 200) {
    Steps(1);
    ++frames;
  }
  ASSERT_EQ(enemy().catchPlayerState, CatchPlayerState::struck);
  // 3 degrees a frame, plus the body's own turn that the camera, its child, shares.
  EXPECT_LT(frames, (startAngle - 4) / 3);
  EXPECT_GT(frames, (startAngle - 4) / 6 - 2);
  EXPECT_LT(CameraOffHead(), 0.01f) << "the camera snaps onto the head";
  const Vec3 toPlayer = player().transform().position() - Obj("enemy").transform().position();
  EXPECT_LT(engine::AngleBetween(Obj("enemy").transform().forward(), {toPlayer.x, 0, toPlayer.z}), 0.05f);
  EXPECT_EQ(Count("clip", "clip", "CamHit"), 1u);
  Steps(1);
  EXPECT_EQ(Get<engine::Animator>("enemy").currentState(), "StrikeOpen");
}

TEST_F(Catch, WithoutLookSpeedTheTurnNeverEnds) {
  enemy().playerLookSpeed = 0;
  FaceEachOther();
  PlacePlayer({5.2f, 1, -3});
  Steps(60);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::turning);
}

TEST_F(Catch, RestartingTheEnemyLetsItCatchAgainAtOnce) {
  FaceEachOther();
  PlacePlayer({5.2f, 1, -3});
  ASSERT_TRUE(StepUntil([&] { return enemy().catchPlayerState == CatchPlayerState::struck; }, 200));
  enemy().RestartEnemyStats();
  EXPECT_TRUE(agent().enabled());
  EXPECT_TRUE(player().locked) << "the player stays frozen";
  Steps(1);
  // Caught again in the next frame; the camera still looks at the head, so the turn
  // ends in the same frame.
  EXPECT_EQ(Count("sound", "clip", "catch"), 2u);
  EXPECT_EQ(enemy().catchPlayerState, CatchPlayerState::struck);
  EXPECT_EQ(Count("clip", "clip", "CamHit"), 2u);
}

TEST_F(Catch, ACrouchingPlayerIsStoodUpAndDropsTheHeldItem) {
  auto& key = world->activeScene().CreateObject("key");
  key.AddComponent<engine::RigidBody>().isKinematic = true;
  key.AddComponent<Item>().itemID = 1;
  Inventory& inventory = *player().inventory;
  ASSERT_TRUE(inventory.AddItem(1, &key));
  FaceEachOther();
  player().crouch = true;
  player().characterController->SetHeight(1);
  PlacePlayer({5.2f, 1, -3});
  ASSERT_EQ(enemy().catchPlayerState, CatchPlayerState::turning);
  EXPECT_FALSE(player().crouch);
  EXPECT_FLOAT_EQ(player().characterController->height, 2.0f);
  EXPECT_FLOAT_EQ(player().cameraTransform->localPosition().y, 0.8f);
  EXPECT_EQ(inventory.CurrentItemID, -1);
  EXPECT_EQ(key.transform().parent(), nullptr) << "the key falls from the hand";
}

}  // namespace
}  // namespace game::testing
