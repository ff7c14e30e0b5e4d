// A scripted run through the player fixture, as the headless harness plays it: the key
// with its follow-up, the key-locked door in two uses, the padlocked door that refuses
// until both padlocks open, and the bed.
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerController.h"
#include "game/world/Door.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

size_t Count(engine::World& world, const std::string& kind, const std::string& key, const std::string& value) {
  size_t n = 0;
  for (const auto& line : world.trace().Of(kind))
    if (line.value(key, "") == value) ++n;
  return n;
}

TEST(Walkthrough, TheScriptedRunReachesEveryStation) {
  const auto dir = engine::testing::TempDir("walkthrough");
  engine::HarnessOptions options;
  options.scene = CRYPT_SOURCE_DIR "/tests/fixtures/player/rooms.json";
  options.script = CRYPT_SOURCE_DIR "/tests/fixtures/player/walkthrough.jsonl";
  options.dataDir = dir;
  options.frames = 100;
  engine::Harness harness(options);
  harness.world().trace().KeepInMemory(true);
  ASSERT_FALSE(harness.Start());
  engine::World& world = harness.world();

  harness.world().Step(options.dt);
  // Step through the script frame by frame and look at the world where it matters.
  auto runTo = [&](int64_t frame) {
    while (world.time().frameCount() <= frame) world.Step(options.dt);
  };
  auto& scene = world.activeScene();
  auto& inventory = *scene.FindByLevelId("player")->GetComponent<Inventory>();

  runTo(6);
  EXPECT_EQ(inventory.CurrentItemID, 1);
  EXPECT_EQ(world.Get<engine::Preferences>().GetInt("TaskCounter", 0), 1);
  EXPECT_TRUE(scene.FindByLevelId("nextTask")->activeSelf());

  auto& doorB = *scene.FindByLevelId("doorB")->GetComponent<Door>();
  runTo(11);
  EXPECT_FALSE(doorB.locked);
  EXPECT_EQ(doorB.state, DoorState::closed);
  runTo(12);
  EXPECT_EQ(doorB.state, DoorState::openA);

  auto& doorC = *scene.FindByLevelId("doorC")->GetComponent<Door>();
  runTo(56);
  EXPECT_EQ(doorC.state, DoorState::closed);
  runTo(66);
  EXPECT_EQ(doorC.locksCount, 0);
  // Frame 76: the refusal clip of frame 56 has ended.
  runTo(76);
  EXPECT_EQ(doorC.state, DoorState::openA);

  runTo(86);
  EXPECT_TRUE(scene.FindByLevelId("player")->GetComponent<PlayerController>()->hidePlace);
  runTo(95);
  EXPECT_FALSE(scene.FindByLevelId("player")->GetComponent<PlayerController>()->hidePlace);

  for (const char* sound : {"pickup", "unlock", "open", "try", "padlock", "hide", "unhide"})
    EXPECT_GE(Count(world, "sound", "clip", sound), 1u) << sound;
  for (const char* clip : {"OpenA", "TryOpen", "LockDrop", "KeyTurn", "BedIn", "BedOut"})
    EXPECT_GE(Count(world, "clip", "clip", clip), 1u) << clip;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
