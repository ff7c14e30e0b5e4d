// One physics world for every scene: the kept player walks on each level it is taken to,
// and a level being unloaded ends its overlaps with the player.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Cellar is loaded, the player is made there and kept with DontDestroyOnLoad, so loading Crypt
// takes away the trigger but not the player standing in it. inTrigger points into Cellar and is
// read only before the second load; inPlayer lives on with the player and can be read to the end.
TEST(Scenes, TheKeptPlayerLeavesTheOldLevelsTriggerAndWalksOnTheNewFloor) {
  PhysicsWorld w;
  Listener* inTrigger = nullptr;
  const auto floor = [](Scene& scene) {
    scene.CreateObject("floor").AddComponent<BoxCollider>().size = {20, 1, 20};
    scene.FindByName("floor")->transform().SetPosition({0, -0.5f, 0});
  };
  w->scenes().SetBuildList({{"Cellar",
                             [&](Scene& scene) {
                               floor(scene);
                               auto& trigger = scene.CreateObject("trigger").AddComponent<BoxCollider>();
                               trigger.size = {4, 2, 4};
                               trigger.isTrigger = true;
                               trigger.transform().SetPosition({0, 1, 0});
                               inTrigger = &trigger.gameObject().AddComponent<Listener>();
                             }},
                            {"Crypt", floor}});
  ASSERT_TRUE(w->scenes().LoadNow(0));
  // Feet at 0.08 put the capsule's middle at y = 1.08, inside the trigger, which spans y = 0 to 2
  // around the origin.
  CharacterCapsule& player = w.Capsule({0, 0.08f, 0});
  w->DontDestroyOnLoad(player.gameObject());
  auto& inPlayer = player.gameObject().AddComponent<Listener>();
  w.Walk(player, Vec3(0));
  w.Steps(2);
  ASSERT_EQ(inPlayer.enters, 1);
  ASSERT_EQ(inTrigger->enters, 1);

  ASSERT_TRUE(w->scenes().LoadScene("Crypt"));
  w.Steps(1);
  EXPECT_EQ(inPlayer.exits, 1);
  w.Steps(30);
  EXPECT_TRUE(player.isGrounded());
  EXPECT_NEAR(PhysicsWorld::Feet(player).y, 0.08f, 0.01f) << "on the new level's floor";
  // Still the one enter from Cellar: Crypt has a floor and no trigger.
  EXPECT_EQ(inPlayer.enters, 1);
}

TEST(Scenes, LayersThatIgnoreEachOtherNeitherBlockNorTrigger) {
  PhysicsWorld w;
  w.Floor();
  BoxCollider& wall = w.Box("wall", {0, 1.5f, 2}, {4, 3, 0.2f});
  BoxCollider& trigger = w.Box("trigger", {0, 1, 4}, {4, 2, 1});
  trigger.isTrigger = true;
  wall.gameObject().SetLayer(10);
  trigger.gameObject().SetLayer(10);
  CharacterCapsule& player = w.Capsule({0, 0.08f, 0});
  player.gameObject().SetLayer(9);
  auto& inPlayer = player.gameObject().AddComponent<Listener>();
  // Only the pair 9 and 10 is ignored. The floor stays on its own layer and still carries the
  // player.
  w.physics().IgnoreLayerCollision(9, 10);
  w.Walk(player, {0, 0, 2});
  // 150 steps at 60 a second are 2.5 s, and at 2 m/s that is z = 5: past the wall (1.9 to 2.1) and
  // the whole trigger (3.5 to 4.5).
  w.Steps(150);
  EXPECT_NEAR(PhysicsWorld::Feet(player).z, 5, 0.05f) << "through the wall";
  EXPECT_EQ(inPlayer.enters, 0);
  EXPECT_TRUE(w.physics().Raycast({0, 1, 0}, {0, 0, 1}, 10)) << "queries still see the wall";
}

TEST(Scenes, ALevelSetsItsGravity) {
  struct Case {
    const char* settings;
    Vec3 gravity;
  };
  const Case cases[] = {
      {R"({"physics": {"gravity": [0, -2, 0]}})", {0, -2, 0}},
      {R"({})", {0, -9.81f, 0}},
      {R"({"physics": {"gravity": "down"}})", {0, -9.81f, 0}},  // refused, with a log error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    PhysicsWorld w;
    w->scenes().SetBuildList({{"Level", [&](Scene& scene) {
                                 scene.SetSettings(nlohmann::json::parse(c.settings));
                                 // Box and Body work on the active scene, so this relies on the
                                 // level being built already being the active one.
                                 w.Box("box", {0, 5, 0}, Vec3(0.5f));
                                 w.Body(*scene.FindByName("box"), false);
                               }}});
    ASSERT_TRUE(w->scenes().LoadNow(0));
    EXPECT_EQ(w.physics().gravity(), c.gravity);
    // 60 steps make one second of free fall with no floor below, so the speed reached equals the
    // gravity: -2 or -9.81.
    w.Steps(60);
    const auto* box = w.scene().FindByName("box")->GetComponent<RigidBody>();
    EXPECT_NEAR(box->velocity().y, c.gravity.y, 0.05f);
  }
}

}  // namespace
}  // namespace engine::testing
