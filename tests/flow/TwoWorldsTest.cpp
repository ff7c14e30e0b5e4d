// Two worlds in one process, each playing the flow level with its own advert manager (a
// test beside another, lint beside play): each reaches only its own level and advert
// managers, and an advert shown in one takes down only that world's hint panel.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/level/BuildList.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/AppServices.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameManager.h"
#include "tests/ads/FakeMediation.h"
#include "tests/core/TestWorld.h"

namespace game::testing {
namespace {

struct Play {
  engine::testing::TestWorld world;
  FakeMediation* sdk = nullptr;

  Play() {
    engine::InstallBuildList(*world, engine::ReadBuildList(CRYPT_SOURCE_DIR "/tests/fixtures/flow/build.json"));
    world->Get<engine::AppServices>().SetInternetReachable(true);
    auto fake = std::make_unique<FakeMediation>();
    sdk = fake.get();
    world->Get<engine::Services>().SetMediation(std::move(fake));
    world->scenes().LoadNow(engine::SceneEntry{
        "Boot", [](engine::Scene& s) { engine::LoadLevelFile(s, CRYPT_SOURCE_DIR "/tests/fixtures/ads/boot.json"); }});
    world.Steps(1);
    StartLevel();
  }
  void StartLevel() {
    EXPECT_TRUE(world->scenes().LoadNow("FlowCrypt"));
    world.Steps(1);
  }
  engine::GameObject& Obj(const std::string& id) { return *world->activeScene().FindByLevelId(id); }
  GameManager& level() { return *Obj("level").GetComponent<GameManager>(); }
  AdsManager* ads() {
    engine::GameObject* kept = world->persistentScene().FindByLevelId("ads");
    return kept ? kept->GetComponent<AdsManager>() : nullptr;
  }
  // The hint panel open and an advert ready, as when the player is about to buy a hint.
  void OfferHint() {
    level().ShowPanel("ads");
    ASSERT_TRUE(Obj("adsPanel").activeSelf());
    sdk->ready = true;
  }
};

TEST(TwoWorlds, EachReachesOnlyItsOwnLevelAndAdvertManagers) {
  Play a, b;
  ASSERT_NE(a.ads(), nullptr);
  ASSERT_NE(b.ads(), nullptr) << "the second world's advert manager is no copy of the first's";
  EXPECT_EQ(AdsManager::Of(*a.world).get(), a.ads());
  EXPECT_EQ(AdsManager::Of(*b.world).get(), b.ads());
  EXPECT_EQ(GameManager::Of(*a.world).get(), &a.level());
  EXPECT_EQ(GameManager::Of(*b.world).get(), &b.level());

  a.world->Destroy(a.Obj("level"));
  a.world.Steps(1);
  EXPECT_FALSE(GameManager::Of(*a.world));
  EXPECT_EQ(GameManager::Of(*b.world).get(), &b.level()) << "the other world's level goes on";
  a.StartLevel();
  EXPECT_EQ(GameManager::Of(*a.world).get(), &a.level()) << "a new level in the emptied world is live";
  EXPECT_EQ(GameManager::Of(*b.world).get(), &b.level());
}

TEST(TwoWorlds, AShownAdvertTakesDownOnlyItsOwnWorldsHintPanel) {
  Play a, b;
  a.OfferHint();
  b.OfferHint();
  a.level().ShowAds();
  EXPECT_EQ(a.sdk->shows, 1);
  EXPECT_FALSE(a.Obj("adsPanel").activeSelf()) << "the advert covers the panel that offered it";
  EXPECT_EQ(b.sdk->shows, 0);
  EXPECT_TRUE(b.Obj("adsPanel").activeSelf());

  // The next level of the same world offers its own hint, which its advert takes down.
  a.sdk->interstitialHidden.Fire(FakeMediation::Args());
  a.StartLevel();
  a.OfferHint();
  a.level().ShowAds();
  EXPECT_EQ(a.sdk->shows, 2);
  EXPECT_FALSE(a.Obj("adsPanel").activeSelf());
  EXPECT_TRUE(b.Obj("adsPanel").activeSelf());
}

}  // namespace
}  // namespace game::testing
