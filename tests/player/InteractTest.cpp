// The interaction probe and what "Use" does with the object in reach.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/player/InteractCallEvent.h"
#include "game/world/DoorSiders.h"
#include "game/world/Door.h"
#include "game/world/Lock.h"
#include "tests/player/Rooms.h"

namespace game::testing {
namespace {

// StandAt runs one frame, so each check reads the images as that frame left them. The last station
// is at x 30, so nothing is in reach at x 40.
TEST_F(Rooms, TheUseButtonShowsOnlyWhileATaggedObjectIsInReach) {
  StandAt(40);
  EXPECT_FALSE(Get<engine::Image>("useButton").enabled());
  EXPECT_TRUE(Get<engine::Image>("aim").enabled());
  StandAt(15);
  EXPECT_TRUE(Get<engine::Image>("useButton").enabled());
  EXPECT_FALSE(Get<engine::Image>("aim").enabled());

  // An untagged object in front hides the key behind it.
  auto& crate = world->activeScene().CreateObject("crate");
  // The half-metre box covers z 0.75 to 1.25, between the player at z 0 and the key, which hangs
  // at least 2 m ahead.
  crate.transform().SetPosition({15, 1.8f, 1});
  crate.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  Steps(1);
  EXPECT_FALSE(Get<engine::Image>("useButton").enabled());
  Press("Use");
  EXPECT_EQ(player().inventory->CurrentItemID, -1);
}

TEST_F(Rooms, TheFirstMatchingHandlerDecides) {
  // The key also gets a level event: using it runs the event and picks nothing up.
  StandAt(15);
  auto& callEvent = Obj("key").AddComponent<InteractCallEvent>();
  engine::EventCall call;
  call.object = engine::Ref<engine::GameObject>(&Obj("nextTask"));
  call.method = "SetActive";
  call.arg = true;
  callEvent.interactEvent.Add(call);
  Press("Use");
  EXPECT_TRUE(Obj("nextTask").activeSelf());
  // A pick-up would switch nextTask on as well, so the check above cannot tell the two handlers
  // apart. The empty hand and the missing pickup sound do.
  EXPECT_EQ(player().inventory->CurrentItemID, -1);
  EXPECT_EQ(Count("sound", "clip", "pickup"), 0u);
}

// An empty hand reads as item -1, and the lock and the door compare ids for equality, so -1 on
// their side matches without a pick-up.
TEST_F(Rooms, EmptyHandsMatchALockOrKeyOfMinusOne) {
  Get<Lock>("lock1").needItem = -1;
  Get<Door>("doorB").keyID = -1;
  // The padlocks sit either side of the door's middle at x 10: 9.7 faces lock1, 10.3 faces the
  // other.
  StandAt(9.7f);
  Press("Use");
  EXPECT_TRUE(Get<Lock>("lock1").isOpen);
  EXPECT_EQ(Get<Door>("doorC").locksCount, 1);
  StandAt(5);
  Press("Use");
  EXPECT_FALSE(Get<Door>("doorB").locked) << "the removal of nothing is harmless";
}

TEST_F(Rooms, TheRightKeyUnlocksAndTheNextUseOpensTowardsTheSideUsed) {
  StandAt(15);
  Press("Use");
  ASSERT_EQ(player().inventory->CurrentItemID, 1);
  StandAt(5);
  Press("Use");
  EXPECT_FALSE(Get<Door>("doorB").locked);
  EXPECT_EQ(Get<Door>("doorB").state, DoorState::closed) << "unlocking does not open";
  EXPECT_EQ(player().inventory->CurrentItemID, -1) << "the key is used up";
  EXPECT_EQ(Count("sound", "clip", "unlock"), 1u);
  // The key is looked up a frame after its use, so the check does not need the object to vanish
  // within the same frame.
  Steps(1);
  EXPECT_EQ(world->activeScene().FindByLevelId("key"), nullptr) << "the key is gone";

  // From behind, the player stands at z 6 looking along -Z, so the probe meets the door's other
  // side and the door ends in openB instead of openA.
  StandAt(5, /*fromBehind=*/true);
  Press("Use");
  EXPECT_EQ(Get<Door>("doorB").state, DoorState::openB) << "opened from side 1";
  EXPECT_EQ(Count("clip", "clip", "OpenB"), 1u);
}

TEST_F(Rooms, AWrongItemMeetsTheRefusalAndIsKept) {
  StandAt(17);
  Press("Use");
  ASSERT_EQ(player().inventory->CurrentItemID, 2);
  StandAt(5);
  Press("Use");
  EXPECT_TRUE(Get<Door>("doorB").locked);
  EXPECT_EQ(player().inventory->CurrentItemID, 2);
  EXPECT_EQ(Count("clip", "clip", "TryOpen"), 1u);
  EXPECT_EQ(Count("sound", "clip", "try"), 1u);
}

TEST_F(Rooms, PadlocksHoldTheDoorUntilTheLastOpensAndThenReleaseItsBody) {
  StandAt(17);
  Press("Use");  // the padlock key, kept after each lock (removeAfterOpen false)
  // Between the two padlocks the probe reaches the door itself, which refuses even though the
  // right key is in hand: the key works on the locks, not on the door.
  StandAt(10);
  Press("Use");
  EXPECT_EQ(Get<Door>("doorC").state, DoorState::closed);
  EXPECT_EQ(Count("clip", "clip", "TryOpen"), 1u);

  StandAt(9.7f);
  Press("Use");
  EXPECT_TRUE(Get<Lock>("lock1").isOpen);
  EXPECT_FALSE(Get<engine::RigidBody>("lock1").isKinematic) << "the lock drops off";
  EXPECT_EQ(Count("clip", "clip", "KeyTurn"), 1u) << "the hand plays its clip";
  Press("Use");
  EXPECT_EQ(Count("sound", "clip", "padlock"), 1u) << "an open lock ignores further uses";
  // One of two padlocks is open, so locksCount is 1 and the door's body must still be held.
  EXPECT_TRUE(Get<engine::RigidBody>("doorC").isKinematic);

  StandAt(10.3f);
  Press("Use");
  EXPECT_EQ(Get<Door>("doorC").locksCount, 0);
  EXPECT_FALSE(Get<engine::RigidBody>("doorC").isKinematic) << "no padlocks remain";
  EXPECT_EQ(player().inventory->CurrentItemID, 2);
}

TEST_F(Rooms, ADoorIgnoresUsesWhileItsClipPlays) {
  StandAt(0);
  Press("Use");
  EXPECT_EQ(Get<Door>("doorA").state, DoorState::openA);
  Press("Use");
  EXPECT_EQ(Get<Door>("doorA").state, DoorState::openA) << "the opening clip is still playing";
  // The wait outlasts the opening clip; without it the next use would be ignored like the one
  // before.
  Steps(40);
  // The swung door stands edge-on; aim at its other face.
  StandAt(0.05f);
  Press("Use");
  EXPECT_EQ(Get<Door>("doorA").state, DoorState::closed);
  EXPECT_EQ(Count("clip", "clip", "CloseA"), 1u) << "closing uses the clip of the side it opened from, whichever side is used";
}

// Calls the door's sides directly, with no aiming, and closes from the side opposite to the one
// that opened. The clip must therefore follow the state the door was in, not the side being used.
TEST_F(Rooms, ADoorClosesWithTheClipOfTheSideItOpenedTowards) {
  struct Case {
    const char* openFrom;
    const char* closeFrom;
    DoorState opened;
    const char* closeClip;
  } cases[] = {
      {"doorAA", "doorAB", DoorState::openA, "CloseA"},
      {"doorAB", "doorAA", DoorState::openB, "CloseB"},
  };
  Door& door = Get<Door>("doorA");
  for (const auto& c : cases) {
    Get<DoorSiders>(c.openFrom).InteractWithDoor();
    EXPECT_EQ(door.state, c.opened) << c.openFrom;
    Steps(40);  // the opening clip ends
    const size_t before = Count("clip", "clip", c.closeClip);
    Get<DoorSiders>(c.closeFrom).InteractWithDoor();
    EXPECT_EQ(door.state, DoorState::closed) << c.openFrom;
    EXPECT_EQ(Count("clip", "clip", c.closeClip), before + 1) << c.openFrom;
    // The closing clip has to end too, or the next case's first use would be ignored.
    Steps(40);
  }
}

// Refusal and release follow different rules. From 2 the count drops to 1: refused and held. From
// 1 it drops to 0: opens and released. From 0 it drops to -1: released, yet refused, because the
// door opens at exactly zero.
TEST_F(Rooms, PadlocksRefuseUnlessNoneRemainAndReleaseTheBodyAtZeroOrBelow) {
  // One padlock opened on a door that counted `before` of them.
  struct Case {
    int before;
    bool refuses, released;
  } cases[] = {{2, true, false}, {1, false, true}, {0, true, true}};
  for (const auto& c : cases) {
    Door& door = Get<Door>("doorC");
    door.locksCount = c.before;
    // An earlier case may have released the body, so each case starts by holding it again.
    Get<engine::RigidBody>("doorC").SetKinematic(true);
    // Called directly because lock1 stays open after the first case and would ignore a press of
    // Use, while this call lowers the count each time.
    Get<Lock>("lock1").UnlockLock();
    EXPECT_EQ(!Get<engine::RigidBody>("doorC").isKinematic, c.released) << c.before;
    const size_t tries = Count("clip", "clip", "TryOpen");
    door.InteractDoor(0);
    EXPECT_EQ(Count("clip", "clip", "TryOpen") - tries, c.refuses ? 1u : 0u) << c.before;
    EXPECT_EQ(door.state == DoorState::closed, c.refuses) << c.before;
    Steps(40);
    // Closes a door that this case opened, so the next one starts from closed; the waits on both
    // sides let the clips finish.
    if (door.state != DoorState::closed) door.InteractDoor(0);
    Steps(40);
  }
}

}  // namespace
}  // namespace game::testing
