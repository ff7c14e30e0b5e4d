// Play events and advert reports: nothing is sent before the analytics service answers,
// the consent region decides how attribution starts, and the click and impression
// records and the revenue event carry their fields.
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/ads/AdsKeys.h"
#include "tests/ads/AdsFixture.h"

namespace game::testing {
namespace {

// LogEvent's return value says whether the event was sent, and a refused one is dropped, not
// queued: three calls here are refused and only the one made at status 0 reaches the trace.
TEST_F(AdsFixture, APlayEventBeforeTheAnalyticsServiceAnswersIsNotSent) {
  EXPECT_FALSE(ads->LogEvent("game_play"));
  // 120 frames on top of the one Make already ran, which stops exactly between the start of the
  // check and its answer. A change to the start-up delay or to Make's frame count moves this
  // boundary.
  Seconds(2);
  EXPECT_EQ(ads->dependencyStatus, 7) << "the answer comes a frame after the check starts";
  EXPECT_FALSE(ads->LogEvent("game_play"));
  Steps(1);
  EXPECT_EQ(ads->dependencyStatus, 0);
  EXPECT_TRUE(ads->LogEvent("game_play"));
  EXPECT_EQ(Analytics("game_play"), 1u) << "the earlier ones are not kept";
  // The status is still 0 here, so the refusal comes from reachability alone.
  SetOnline(false);
  EXPECT_FALSE(ads->LogEvent("game_play"));
  EXPECT_EQ(Analytics("game_play"), 1u);
}

TEST_F(AdsFixture, AnAnalyticsFolderThatCannotBeWrittenLeavesTheServiceUnavailable) {
  // The events file's place is taken by a folder, so it can never be opened.
  std::filesystem::create_directories(dir / "analytics.jsonl");
  // The folder has to be in place before this: the fixture has run one frame already, and the
  // events file is not opened until the services start.
  ServicesUp();
  EXPECT_EQ(ads->dependencyStatus, 4);
  EXPECT_FALSE(ads->LogEvent("game_play"));
  EXPECT_EQ(Lines("analytics"), 0u);
}

TEST_F(AdsFixture, TheConsentRegionDecidesHowAttributionStarts) {
  struct Case {
    int geography;
    bool started, gdpr;
    const char* line;
  };
  for (const Case& c : {Case{0, true, false, "This is not an EU User  ---- Hide Consent Form"},
                        Case{1, true, true, "This is an EU User ---- Show Consent Form"},
                        Case{2, true, false, "This is not an EU User  ---- Hide Consent Form"},
                        Case{3, false, false, nullptr}}) {
    // Each region needs its own world, because the services start once per world and the counts
    // below must begin at zero. Make also replaces sdk, so the geography is set after it and
    // before the two-second start.
    Make(true);
    sdk->geography = c.geography;
    ServicesUp();
    std::vector<engine::TraceLine> started, errors;
    // Service lines need not carry a state; value() with a default lets those pass by without
    // throwing.
    for (const auto& l : world->trace().Of("services"))
      if (l["service"] == "attribution" && l.value("state", "") == "started") started.push_back(l);
    for (const auto& l : world->trace().Of("log"))
      if (l["level"] == "error") errors.push_back(l);
    // Fatal, since the next lines index started[0]; a failure here also skips the regions that
    // follow.
    ASSERT_EQ(started.size(), c.started ? 1u : 0u) << "region " << c.geography;
    if (c.started) {
      EXPECT_EQ(started[0]["gdprRegion"], c.gdpr);
      EXPECT_EQ(started[0]["debugMode"], c.gdpr);
      EXPECT_EQ(started[0]["logging"], true);
    }
    // The consent line is logged at error level, so this count also proves that start-up logs no
    // other error. Region 3 logs none at all.
    ASSERT_EQ(errors.size(), c.line ? 1u : 0u) << "region " << c.geography;
    if (c.line) {
      EXPECT_EQ(errors[0]["message"], c.line);
    }
    EXPECT_EQ(ads->dependencyStatus, 0) << "analytics start in every region";
  }
}

TEST_F(AdsFixture, AClickIsRecordedOnlyWithItsAdvertAndAnAdUnit) {
  const engine::AdInfo info = FakeMediation::Args().info;
  ads->TrackAdClick("", &info, 1);
  ads->TrackAdClick("unit", nullptr, 1);
  ads->TrackAdImpression("unit", nullptr, 1);
  // Checked before the valid click, so the single record found later can only be that click's.
  EXPECT_EQ(Lines("attribution"), 0u);
  EXPECT_EQ(Analytics("ad_impression"), 0u);
  ads->TrackAdClick("unit", &info, 1);
  const auto clicks = world->trace().Of("attribution");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["record"], "ad_click");
  EXPECT_EQ(clicks[0]["ad_network"], "Fake Network");
  EXPECT_EQ(clicks[0]["ad_unit"], "unit");
  EXPECT_EQ(clicks[0]["ad_type"], 1);
  EXPECT_EQ(clicks[0]["mediation_platform"], "Fake Mediation");
  EXPECT_EQ(clicks[0]["check_id"], "123");
}

TEST_F(AdsFixture, AnImpressionSendsTheECpmToAttributionAndThePlainRevenueToAnalytics) {
  const engine::AdInfo info = FakeMediation::Args(0.0125, "unit").info;
  ads->TrackAdImpression("unit", &info, 1);
  const auto records = world->trace().Of("attribution");
  ASSERT_EQ(records.size(), 1u);
  // Revenue per advert times a thousand: 0.0125 * 1000 = 12.5. The analytics event below keeps
  // 0.0125.
  EXPECT_DOUBLE_EQ(records[0]["ecpm"].get<double>(), 12.5);
  EXPECT_EQ(records[0]["currency"], "USD");
  EXPECT_EQ(records[0]["rendered"], true);
  EXPECT_FALSE(records[0].contains("check_id"));
  const auto events = world->trace().Of("analytics");
  ASSERT_EQ(events.size(), 1u) << "the revenue event does not wait for the analytics service";
  const engine::TraceLine expected = engine::TraceLine::parse(R"([
    {"name": "ad_platform", "value": "Fake Vendor"}, {"name": "ad_source", "value": "Fake Network"},
    {"name": "ad_unit_name", "value": "unit"}, {"name": "ad_format", "value": "INTER"},
    {"name": "value", "value": 0.0125}, {"name": "currency", "value": "USD"}])");
  // JSON arrays compare element by element, so the order of the parameters counts as well as their
  // values.
  EXPECT_EQ(events[0]["params"], expected);

  // Only analytics is held back offline: attribution goes from one record to two, while the
  // analytics count stays at one.
  SetOnline(false);
  ads->TrackAdImpression("unit", &info, 1);
  EXPECT_EQ(Records("ad_impression"), 2u) << "the record is handed over offline too";
  EXPECT_EQ(Analytics("ad_impression"), 1u);
}

TEST_F(AdsFixture, PanelEventsCarryTheNameAndActionAndStayHomeOffline) {
  ads->OnPanelOpened("Menu");
  ads->OnPanelClosed("Menu");
  const auto events = world->trace().Of("attribution");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "panel_interaction");
  // Attributes are an array of name and value pairs, not an object, so [1][1] below is the value
  // of "action".
  EXPECT_EQ(events[0]["attributes"], engine::TraceLine::parse(R"([["panel_name", "Menu"], ["action", "opened"]])"));
  EXPECT_EQ(events[1]["attributes"][1][1], "closed");
  SetOnline(false);
  ads->OnPanelOpened("Menu");
  EXPECT_EQ(Lines("attribution"), 2u);
}

TEST_F(AdsFixture, TheBuildKeysNeverReachTheTraceOrTheEventFiles) {
  ServicesUp();
  // The real ad unit id goes in as the advert's own unit and as the argument, so both routes into
  // the records are covered.
  const engine::AdInfo info = FakeMediation::Args(0.02, keys::kRewardedInterstitialId).info;
  ads->TrackAdClick(keys::kRewardedInterstitialId, &info, 1);
  ads->TrackAdImpression(keys::kRewardedInterstitialId, &info, 1);
  EXPECT_EQ(sdk->key, keys::kMediationSdkKey) << "the SDK itself gets the key";
  std::string written;
  for (const auto& l : world->trace().lines()) written += l.dump();
  for (const char* file : {"analytics.jsonl", "attribution.jsonl"}) {
    std::ifstream in(dir / file);
    written += std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Without this and the next check, an empty text would pass the key search; a file that fails to
  // open adds nothing and raises no error.
  EXPECT_NE(written.find("ad_impression"), std::string::npos);
  EXPECT_NE(written.find("[redacted]"), std::string::npos);
  for (const char* key : {keys::kMediationSdkKey, keys::kRewardedInterstitialId, keys::kAttributionAppKey})
    EXPECT_EQ(written.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace game::testing
