// The rewarded advert: the load back-off, show requests that cannot be served, load
// attempts and display failures that leave no handlers behind, and a launch without internet.
#include <cmath>

#include "engine/core/Scene.h"
#include "tests/ads/AdsFixture.h"

namespace game::testing {
namespace {

TEST_F(AdsFixture, FailedLoadsRetryAfterTwoToTheFailuresSecondsAtMostSixtyFour) {
  SdkReady();
  ASSERT_EQ(sdk->loads, 1) << "the started SDK loads the first advert";
  // Each call adds one failure to the count the manager keeps, so the waits hold only if the calls
  // run in order, with no successful load between them.
  const auto failAndRetryAfter = [&](int seconds) {
    const int loads = sdk->loads;
    sdk->interstitialLoadFailed.Fire(FakeMediation::Args());
    // At 60 steps to a second this pins the retry to one frame: for 2 s, 119 steps must pass
    // without a load and the 120th must bring it.
    Steps(seconds * 60 - 1);
    EXPECT_EQ(sdk->loads, loads) << "retried before " << seconds << " s";
    Steps(1);
    EXPECT_EQ(sdk->loads, loads + 1) << "no retry at " << seconds << " s";
  };
  // The sixth failure waits 2^6 = 64 s; the seventh would wait 128 s, and the repeated 64 checks
  // the cap.
  for (int seconds : {2, 4, 8, 16, 32, 64, 64}) failAndRetryAfter(seconds);
  sdk->interstitialLoaded.Fire(FakeMediation::Args());
  EXPECT_EQ(ads->RewardedinterstitialRetryAttempt, 0);
  // The loaded event ended the previous attempt along with its failure handler, so a new load has
  // to be under way before another failure can be heard.
  ads->LoadRewardedInterstitial();  // the next advert, as a close asks for it
  failAndRetryAfter(2);
}

TEST_F(AdsFixture, ARetryFindingAnAdvertReadyOrNoInternetLoadsNothingAndStops) {
  SdkReady();
  sdk->interstitialLoadFailed.Fire(FakeMediation::Args());
  // The connection goes after the failure, so it is the retry already due that finds no internet.
  SetOnline(false);
  // Seven seconds cover the retry at 2 s and the one that would follow 4 s later if the first had
  // counted as another failure.
  Seconds(2 + 4 + 1);
  EXPECT_EQ(sdk->loads, 1);
}

TEST_F(AdsFixture, AShowThatCannotBeServedDropsItsReward) {
  auto& panel = world->activeScene().CreateObject("noInternet");
  panel.SetActive(false);
  ads->noInternetPanel = engine::Ref<engine::GameObject>(&panel);
  int paid = 0;
  ads->ShowRewardedInterstitial([&] { ++paid; });
  // SdkReady() is not called in this test, so the single load comes from the request itself.
  EXPECT_EQ(sdk->loads, 1) << "no advert ready: a load starts";
  EXPECT_EQ(sdk->shows, 0);
  EXPECT_FALSE(panel.activeSelf()) << "online, the no-internet panel stays down";
  SetOnline(false);
  ads->ShowRewardedInterstitial([&] { ++paid; });
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(sdk->loads, 1);
  // A close is what pays a reward, so firing one here would expose a reward kept from either
  // request.
  sdk->interstitialHidden.Fire(FakeMediation::Args());
  EXPECT_EQ(paid, 0);
}

TEST_F(AdsFixture, FailedDisplaysLeaveNothingBehindSoTheNextAdvertReportsOnceAndPaysOnce) {
  for (int failures : {1, 3}) {
    SCOPED_TRACE(std::to_string(failures) + " failed displays");
    // Every pass needs a new manager and new counts, or the totals of 1 and 2 below would carry
    // over from the pass before.
    Make(true);
    SdkReady();
    int failedPaid = 0, paid = 0;
    for (int i = 0; i < failures; ++i) {
      AdvertLoaded();
      const int loads = sdk->loads;
      ads->ShowRewardedInterstitial([&] { ++failedPaid; });
      // The fake leaves `ready` as the test set it, so the spent advert is withdrawn before the
      // event; otherwise the manager would still be told that one is ready when it goes to load.
      sdk->ready = false;
      sdk->interstitialDisplayFailed.Fire(FakeMediation::Args());
      EXPECT_EQ(sdk->loads, loads + 1) << "a display failure loads the next advert";
      // interstitialDisplayFailed is not in this list because the load that has just started
      // listens to it again.
      for (const auto* event : {&sdk->interstitialDisplayed, &sdk->interstitialRevenuePaid,
                                &sdk->interstitialClicked, &sdk->interstitialHidden})
        EXPECT_EQ(event->Count(ads), 0u) << "the failed show's handlers are gone";
    }

    AdvertLoaded();
    ads->ShowRewardedInterstitial([&] { ++paid; });
    sdk->interstitialDisplayed.Fire(FakeMediation::Args());
    sdk->interstitialRevenuePaid.Fire(FakeMediation::Args());
    // A handler left by each failed show would add a record of its own: after three failures this
    // would be 4.
    EXPECT_EQ(Records("ad_impression"), 1u);
    EXPECT_EQ(Analytics("ad_impression"), 1u);
    sdk->interstitialClicked.Fire(FakeMediation::Args());
    EXPECT_EQ(Records("ad_click"), 1u);

    // Time is stopped first so that the scale of 1 checked below can only come from the close.
    world->time().SetTimeScale(0);
    sdk->ready = false;
    const int loads = sdk->loads;
    sdk->interstitialHidden.Fire(FakeMediation::Args());
    EXPECT_EQ(failedPaid, 0) << "a failed display pays nothing, and the later request's reward replaced it";
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_EQ(sdk->loads, loads + 1) << "the close fetches the next advert at once";
    EXPECT_FALSE(ads->RewardedinterReward);

    // A second advert after the first one's close reports afresh, once.
    AdvertLoaded();
    ads->ShowRewardedInterstitial([&] { ++paid; });
    sdk->interstitialRevenuePaid.Fire(FakeMediation::Args());
    sdk->interstitialClicked.Fire(FakeMediation::Args());
    sdk->interstitialHidden.Fire(FakeMediation::Args());
    EXPECT_EQ(Records("ad_impression"), 2u);
    EXPECT_EQ(Records("ad_click"), 2u);
    EXPECT_EQ(paid, 2);
  }
}

TEST_F(AdsFixture, ALoadsHandlersLastAsLongAsItsAttemptSoOneDisplayFailureLoadsOnce) {
  for (int failures : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(failures) + " failed loads");
    Make(true);
    SdkReady();
    for (int i = 1; i <= failures; ++i) {
      sdk->interstitialLoadFailed.Fire(FakeMediation::Args());
      // The waits follow the back-off, 2, 4 and 8 s, so each retry has started its load before the
      // next failure is fired.
      Seconds(std::pow(2, i));
    }
    ASSERT_EQ(sdk->loads, failures + 1) << "each failure retried once";
    // If attempts piled up their handlers, three failures would leave 4 on each event.
    for (const auto* event : {&sdk->interstitialLoaded, &sdk->interstitialLoadFailed, &sdk->interstitialDisplayFailed})
      EXPECT_EQ(event->Count(ads), 1u) << "only the attempt under way is heard";

    AdvertLoaded();
    EXPECT_EQ(ads->RewardedinterstitialRetryAttempt, 0);
    // The display failure handler is not expected to go yet: the ready advert still needs it when
    // shown.
    EXPECT_EQ(sdk->interstitialLoaded.Count(ads), 0u) << "the loaded event is handled once and heard no more";
    EXPECT_EQ(sdk->interstitialLoadFailed.Count(ads), 0u) << "a loaded attempt cannot fail to load";

    ads->ShowRewardedInterstitial([] {});
    sdk->ready = false;
    const int loads = sdk->loads;
    sdk->interstitialDisplayFailed.Fire(FakeMediation::Args());
    EXPECT_EQ(sdk->loads, loads + 1) << "one display failure, one new load";

    // That load failing retries once, 2 s later, as the count began again at the load.
    sdk->interstitialLoadFailed.Fire(FakeMediation::Args());
    EXPECT_EQ(ads->RewardedinterstitialRetryAttempt, 1);
    Seconds(2 + 4 + 1);
    // One load comes from the display failure and one from its retry; that retry is never reported
    // as failed, so the rest of the 7 s adds nothing.
    EXPECT_EQ(sdk->loads, loads + 2);
  }
}

TEST_F(AdsFixture, OneLoadAtATimeAndShownAdvertsLeaveNoDisplayFailureHandlerBehind) {
  SdkReady();
  // A show request and a retry while a load is under way ask for nothing more.
  ads->ShowRewardedInterstitial([] {});
  EXPECT_EQ(sdk->loads, 1);
  sdk->interstitialLoadFailed.Fire(FakeMediation::Args());
  ads->ShowRewardedInterstitial([] {});
  ASSERT_EQ(sdk->loads, 2) << "a request while waiting to retry loads at once";
  // Just past the 2 s back-off, so the retry scheduled by the failure has had its turn.
  Seconds(2.1);
  EXPECT_EQ(sdk->loads, 2) << "the retry finds that load under way";
  AdvertLoaded();

  // Three adverts shown and closed, each close loading the next.
  for (int i = 0; i < 3; ++i) {
    ads->ShowRewardedInterstitial([] {});
    sdk->interstitialDisplayed.Fire(FakeMediation::Args());
    sdk->ready = false;
    sdk->interstitialHidden.Fire(FakeMediation::Args());
    AdvertLoaded();
  }
  // A handler left by each shown advert would make this 4: three spent ones and the one now ready.
  EXPECT_EQ(sdk->interstitialDisplayFailed.Count(ads), 1u) << "only the ready advert's";
  ads->ShowRewardedInterstitial([] {});
  sdk->ready = false;
  const int loads = sdk->loads;
  sdk->interstitialDisplayFailed.Fire(FakeMediation::Args());
  EXPECT_EQ(sdk->loads, loads + 1);
}

TEST_F(AdsFixture, WithoutInternetAtLaunchNothingLoadsAndNoServiceStartsForTheRun) {
  Make(false);
  SdkReady();
  EXPECT_EQ(sdk->loads, 0);
  ServicesUp();
  // The connection returns after launch, yet the services stay down: being offline at launch
  // settles that for the run, while adverts look at the connection on each request.
  SetOnline(true);
  Seconds(3);
  EXPECT_EQ(Lines("services"), 0u);
  EXPECT_FALSE(ads->LogEvent("game_play"));
  int paid = 0;
  ads->ShowRewardedInterstitial([&] { ++paid; });
  EXPECT_EQ(sdk->loads, 1) << "the first request made online asks for the first advert";
  EXPECT_EQ(sdk->shows, 0);
}

TEST_F(AdsFixture, TheSdkStartsWithConsentAndTheGameAtSixtyFrames) {
  EXPECT_TRUE(sdk->consent);
  // Only the presence of a key is checked, so changing the key does not touch this test.
  EXPECT_FALSE(sdk->key.empty());
  EXPECT_EQ(world->time().targetFrameRate(), 60);
}

TEST_F(AdsFixture, ALaterManagerRemovesItselfAndTheFirstKeepsItsPlace) {
  world->activeScene().CreateObject("copy").AddComponent<AdsManager>();
  // The copy is given a frame in which to remove itself before the checks.
  Steps(1);
  EXPECT_EQ(AdsManager::Of(*world).get(), ads);
  // AdsManager::Of naming the first manager would not prove the copy gone, so the world is
  // searched as well.
  EXPECT_EQ(world->FindObjectOfType<AdsManager>(true), ads) << "the copy in the active scene is gone";
}

}  // namespace
}  // namespace game::testing
