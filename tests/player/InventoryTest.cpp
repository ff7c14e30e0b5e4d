// Items in the hand, the task counter they move, and what a drop or a use does.
#include "engine/physics/RigidBody.h"
#include "game/player/Inventory.h"
#include "game/world/Lock.h"
#include "tests/player/Rooms.h"

namespace game::testing {
namespace {

TEST_F(Rooms, PickUpDropPickUpMovesTheCounterAndTheFollowUp) {
  StandAt(15);
  Press("Use");
  Inventory& inv = *player().inventory;
  EXPECT_EQ(inv.CurrentItemID, 1);
  EXPECT_EQ(&Obj("key").transform().parent()->gameObject(), &Obj("hand0"));
  // Layer 10 marks the item as held; dropping it puts it back on layer 0.
  EXPECT_EQ(Obj("key").layer(), 10);
  EXPECT_EQ(TaskCounter(), 1);
  EXPECT_TRUE(Obj("nextTask").activeSelf());
  EXPECT_EQ(Count("sound", "clip", "pickup"), 1u);

  // Jump is the button that drops the held item.
  Press("Jump");
  EXPECT_EQ(inv.CurrentItemID, -1);
  EXPECT_EQ(Obj("key").transform().parent(), nullptr);
  EXPECT_FALSE(Get<engine::RigidBody>("key").isKinematic);
  EXPECT_EQ(Obj("key").layer(), 0);
  EXPECT_EQ(TaskCounter(), 0);
  EXPECT_FALSE(Obj("nextTask").activeSelf());

  Steps(60);  // it falls to the floor
  const auto keyAt = Obj("key").transform().position();
  EXPECT_LT(keyAt.y, 0.5f);
  // Added directly, since the key now lies on the floor, away from where the player is aiming.
  inv.AddItem(1, &Obj("key"));
  EXPECT_EQ(TaskCounter(), 1);
  // The drop left the body non-kinematic, so these frames give gravity a chance to pull the key
  // off its anchor. An exact zero shows that it does not drift.
  Steps(30);
  EXPECT_EQ(Obj("key").transform().localPosition(), engine::Vec3(0)) << "a non-kinematic item stays in the hand";
}

// Both ends clamp: a pick-up at 15 stays at 15 and a drop at 0 stays at 0. The follow-up object is
// still switched on and off, so it does not depend on the counter actually moving.
TEST_F(Rooms, TheCounterStaysWithin0And15) {
  Inventory& inv = *player().inventory;
  world->Get<engine::Preferences>().SetInt("TaskCounter", 15);
  inv.AddItem(1, &Obj("key"));
  EXPECT_EQ(TaskCounter(), 15);
  EXPECT_TRUE(Obj("nextTask").activeSelf());
  world->Get<engine::Preferences>().SetInt("TaskCounter", 0);
  inv.DropItem();
  EXPECT_EQ(TaskCounter(), 0);
  EXPECT_FALSE(Obj("nextTask").activeSelf());

  inv.AddItem(3, &Obj("relic"));  // no follow-up: the counter does not move
  EXPECT_EQ(TaskCounter(), 0);
  inv.DropItem();
  inv.DropItem();  // nothing held: nothing happens
  inv.RemoveItem();
  EXPECT_EQ(TaskCounter(), 0);

  // Using a chained item up keeps its step completed.
  inv.AddItem(1, &Obj("key"));
  // Unlike DropItem, which would take the counter from 1 back to 0 and hide the follow-up,
  // RemoveItem leaves both as they are.
  inv.RemoveItem();
  EXPECT_EQ(inv.CurrentItemID, -1);
  EXPECT_EQ(TaskCounter(), 1);
  EXPECT_TRUE(Obj("nextTask").activeSelf());
}

TEST_F(Rooms, ASecondPickUpDoesNotDropTheFirst) {
  Inventory& inv = *player().inventory;
  inv.AddItem(1, &Obj("key"));
  inv.AddItem(3, &Obj("relic"));
  EXPECT_EQ(inv.CurrentItemID, 3);
  EXPECT_EQ(&Obj("key").transform().parent()->gameObject(), &Obj("hand0")) << "it stays on its anchor, untracked";
  // The relic uses anchor 1 and the key anchor 0, so the two do not collide; the inventory now
  // follows the relic's hand.
  EXPECT_EQ(inv.currentHandPos, 1);
}

TEST_F(Rooms, APickUpTheCatalogueCannotPlaceIsRefusedWhole) {
  Inventory& inv = *player().inventory;
  inv.AddItem(99, &Obj("relic"));
  EXPECT_EQ(inv.CurrentItemID, -1);
  EXPECT_EQ(Obj("relic").transform().parent(), nullptr);
  EXPECT_EQ(Count("log", "level", "error"), 1u);

  // Through the probe, refused means silent too.
  Get<Item>("relic").itemID = 99;
  StandAt(19);
  Press("Use");
  EXPECT_EQ(inv.CurrentItemID, -1);
  EXPECT_EQ(Obj("relic").transform().parent(), nullptr);
  EXPECT_EQ(Count("sound", "clip", "pickup"), 0u);
  // Still the one error from the direct AddItem above: the attempt through the probe adds no
  // second entry.
  EXPECT_EQ(Count("log", "level", "error"), 1u);
}

TEST_F(Rooms, UsingUpAKeyAtALockStillAnimatesItsHand) {
  auto& lock = Get<Lock>("lock1");
  lock.removeAfterOpen = true;
  StandAt(17);
  Press("Use");
  StandAt(9.7f);
  Press("Use");
  EXPECT_EQ(player().inventory->CurrentItemID, -1);
  EXPECT_EQ(Count("clip", "clip", "KeyTurn"), 1u);
  // The same use empties the hand and plays the clip, so this checks that KeyTurn ran on the
  // anchor that had held the key.
  EXPECT_EQ(Count("clip", "object", "hand0"), 1u);
}

}  // namespace
}  // namespace game::testing
