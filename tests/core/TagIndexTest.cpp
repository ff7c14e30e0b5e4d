// The tag search finds the object a walk over the scenes for the tag would, in every state
// an object can be in: made, tagged, hidden, moved to the kept scene, about to be destroyed
// and gone; the player is the object with the player's tag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/PlayerTag.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

TEST(TagIndex, TheWorldsPlayerIsWhatTheTagSearchFinds) {
  testing::TestWorld world;
  Scene& scene = world->activeScene();
  GameObject& first = scene.CreateObject("first");
  GameObject& parent = scene.CreateObject("parent");
  GameObject& second = scene.CreateObject("second", &parent.transform());
  GameObject& kept = scene.CreateObject("kept");
  struct Step {
    std::string what;
    std::function<void()> act;
    GameObject* player;
  };
  const Step steps[] = {
      {"nothing tagged", [] {}, nullptr},
      {"another tag", [&] { first.SetTag("Respawn"); }, nullptr},
      {"tagged", [&] { first.SetTag(kPlayerTag); }, &first},
      {"a later one tagged too", [&] { second.SetTag(kPlayerTag); }, &first},
      {"the first hidden", [&] { first.SetActive(false); }, &second},
      {"the second's parent hidden", [&] { parent.SetActive(false); }, nullptr},
      {"the first shown again", [&] { first.SetActive(true); }, &first},
      {"the first's tag taken off", [&] { first.SetTag("Untagged"); }, nullptr},
      {"a kept one tagged", [&] { kept.SetTag(kPlayerTag); world->DontDestroyOnLoad(kept); }, &kept},
      {"the active scene's again", [&] { parent.SetActive(true); }, &second},
      {"the second destroyed", [&] { world->Destroy(second); }, &kept},
      {"a frame later, gone", [&] { world.Steps(1); }, &kept},
      {"the kept one untagged", [&] { kept.SetTag("Untagged"); }, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(world->FindWithTag(kPlayerTag), s.player);
    EXPECT_EQ(world->player(), s.player);
  }
}

TEST(TagIndex, ThePlayerGoesWithItsScene) {
  testing::TestWorld world;
  world->scenes().SetBuildList({{"Play", [](Scene& scene) { scene.CreateObject("player").SetTag(kPlayerTag); }},
                                {"Menu", [](Scene&) {}}});
  ASSERT_TRUE(world->scenes().LoadNow("Play"));
  ASSERT_NE(world->player(), nullptr);
  EXPECT_EQ(world->player()->name(), "player");
  ASSERT_TRUE(world->scenes().LoadNow("Menu"));
  EXPECT_EQ(world->player(), nullptr);
}

}  // namespace
}  // namespace engine
