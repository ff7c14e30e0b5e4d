// Operations that levels, clip events and the console call by name, on a player and a
// stalker that lack the siblings and references their types declare they need: each call is
// refused with one level-fault line per component, and the frame goes on.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/Enemy.h"
#include "game/player/PlayerController.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace game {
namespace {

TEST(GuardedCall, OperationsOnAnIncompletePlayerOrStalkerAreRefused) {
  engine::testing::TestWorld world;
  engine::LogCapture log;
  auto& registry = engine::TypeRegistry::Get();
  // Made in code: no capsule, audio source, inventory, agent or animator beside them.
  auto& player = world->activeScene().CreateObject("player").AddComponent<PlayerController>();
  auto& enemy = world->activeScene().CreateObject("stalker").AddComponent<Enemy>();
  enemy.player = engine::Ref<PlayerController>(&player);

  const struct {
    engine::Component& target;
    const char* method;
    engine::Value arg;
  } calls[] = {
      {player, "Controll", {}},         {player, "Movement", {}},          {player, "CameraRotation", {}},
      {player, "SetCrouch", {}},        {player, "PlayerLegsBreak", {}},   {player, "FootStepPlay", {}},
      {player, "ClampXAxis", 10.0f},    {player, "Hide", 1},               {enemy, "ResetSearchStates", {}},
      {enemy, "DoorCheck", {}},         {enemy, "PatrolWayPoints", {}},    {enemy, "SearchPlayer", {}},
      {enemy, "CatchingPlayer", {}},    {enemy, "CheckLastPoint", {}},     {enemy, "RestartEnemyStats", {}},
      {enemy, "FootStepPlay", {}},      {enemy, "PlayAnimationSound", {}},
  };
  for (const auto& call : calls) EXPECT_TRUE(registry.Call(call.target, call.method, call.arg)) << call.method;
  world.Steps(3);  // their updates ask the same question

  ASSERT_EQ(log.errors.size(), 2u) << ::testing::PrintToString(log.errors);
  EXPECT_NE(log.errors[0].find("object \"player\" PlayerController: incomplete (gameControll is required but not "
                               "set; inventory needs an Inventory on the same object"),
            std::string::npos)
      << log.errors[0];
  EXPECT_NE(log.errors[1].find("object \"stalker\" Enemy: incomplete (head is required but not set; agent needs a "
                               "NavAgent on the same object"),
            std::string::npos)
      << log.errors[1];
  EXPECT_FALSE(player.lockedMovement) << "Hide(1) did not run";
}

}  // namespace
}  // namespace game
