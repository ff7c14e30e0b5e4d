// The local stand-ins for the outside services: the advert network's settings and events,
// events files that survive a disk that will not take them, and the analytics readiness
// check answered on the main thread.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/AppServices.h"
#include "engine/services/EventFile.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/Services.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// A test world whose data folder is its own.
struct ServicesWorld {
  std::filesystem::path dir = testing::TempDir("ads-services");
  std::unique_ptr<World> world;
  ServicesWorld() {
    WorldConfig config;
    config.app.dataDir = dir;
    world = MakeWorld(config);
    world->trace().KeepInMemory(true);
  }
  ~ServicesWorld() {
    // The world goes first, so nothing it still writes while shutting down can land in the folder
    // after its removal.
    world.reset();
    std::filesystem::remove_all(dir);
  }
  World* operator->() { return world.get(); }
  World& operator*() { return *world; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
};

struct Network {
  ServicesWorld world;
  // Not owned: the world's services hold the network once it is handed to them.
  LocalAdNetwork* sdk;
  // The names of the events in the order they arrived.
  std::vector<std::string> events;

  explicit Network(AdNetworkSettings settings = {}) {
    // Loads fail without internet, so it is set up before any test asks for an advert.
    world->Get<AppServices>().SetInternetReachable(true);
    auto local = std::make_unique<LocalAdNetwork>(*world, settings);
    // The plain pointer has to be taken before the move empties `local`.
    sdk = local.get();
    world->Get<Services>().SetMediation(std::move(local));
    const std::pair<AdEvent*, const char*> named[] = {
        {&sdk->sdkInitialized, "initialized"}, {&sdk->interstitialLoaded, "loaded"},
        {&sdk->interstitialLoadFailed, "load_failed"}, {&sdk->interstitialDisplayFailed, "display_failed"},
        {&sdk->interstitialDisplayed, "displayed"}, {&sdk->interstitialRevenuePaid, "paid"},
        {&sdk->interstitialClicked, "clicked"}, {&sdk->interstitialHidden, "hidden"}};
    // `n = name` copies the pointer into the callback, which outlives the loop variable; the
    // string literal it points to lasts for the whole program.
    for (auto [event, name] : named) event->Attach(this, [this, n = name](const AdEventArgs&) { events.push_back(n); });
    sdk->SetSdkKey("key");
    sdk->InitializeSdk();
    // The initialized event arrives in this frame, so every test starts with it already in
    // `events`.
    world.Steps(1);
  }
  // Adding a half rounds to the nearest frame. One second less a frame comes to 59 frames, where
  // plain truncation could give 58 after a float error.
  void Seconds(float s) { world.Steps(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(LocalAdNetwork, LoadsTakeTheirTimeAndFindAnAdvertAtTheFillRate) {
  // Fill rates of 1 and 0 leave nothing to chance, so both outcomes can be asserted.
  for (double fill : {1.0, 0.0}) {
    Network n({.fillRate = fill, .loadSeconds = 1});
    n.sdk->LoadInterstitial("unit");
    // This stops after 59 of the 60 frames the load takes; the single step below completes it.
    n.Seconds(1 - 1.0f / 60);
    EXPECT_EQ(n.events, (std::vector<std::string>{"initialized"})) << "still loading";
    n.world.Steps(1);
    EXPECT_EQ(n.events.back(), fill > 0 ? "loaded" : "load_failed");
    EXPECT_EQ(n.sdk->IsInterstitialReady("unit"), fill > 0);
    // Readiness belongs to the unit that was loaded, not to the network as a whole.
    EXPECT_FALSE(n.sdk->IsInterstitialReady("other"));
  }
}

TEST(LocalAdNetwork, AShownAdvertPaysAndClosesItselfAfterItsCountdownWithoutAWindow) {
  Network n({.loadSeconds = 0, .showSeconds = 2});
  n.sdk->LoadInterstitial("unit");
  n.world.Steps(1);
  n.sdk->ShowInterstitial("unit");
  EXPECT_EQ(n.events.back(), "loaded") << "events wait for the next frame";
  n.world.Steps(1);
  EXPECT_EQ(n.events, (std::vector<std::string>{"initialized", "loaded", "displayed", "paid"}));
  EXPECT_FALSE(n.sdk->IsInterstitialReady("unit")) << "a shown advert is used up";
  // `Close` refuses and returns false until the two seconds are over.
  EXPECT_FALSE(n.sdk->Close()) << "the countdown is still running";
  n.sdk->Click();
  n.world.Steps(1);
  EXPECT_EQ(n.events.back(), "clicked");
  // With game time stopped, the countdown can only end if it does not follow the time scale.
  n.world->time().SetTimeScale(0);
  n.Seconds(2);
  EXPECT_EQ(n.events.back(), "hidden") << "adverts run on real time";
  EXPECT_FALSE(n.sdk->showing());
}

TEST(LocalAdNetwork, AWindowKeepsTheAdvertUpUntilThePlayerClosesIt) {
  Network n({.loadSeconds = 0, .showSeconds = 1});
  n.sdk->LoadInterstitial("unit");
  n.world.Steps(1);
  n.sdk->ShowInterstitial("unit");
  // 120 frames are two seconds, twice the countdown. Telling the network each frame that a window
  // presents the advert is what stops it from closing itself, as it does in the test above.
  for (int i = 0; i < 120; ++i) {
    n.sdk->PresentInWindow();
    n.world.Steps(1);
  }
  EXPECT_NE(n.events.back(), "hidden");
  // The countdown has run out by now, so the close is accepted; its event still waits for the next
  // frame.
  EXPECT_TRUE(n.sdk->Close());
  n.world.Steps(1);
  EXPECT_EQ(n.events.back(), "hidden");
}

TEST(LocalAdNetwork, DisplayFailuresAndLoadsWithoutInternetFailAsEvents) {
  // Every display fails at this rate, so the second attempt below fails although an advert was
  // loaded for it.
  Network n({.loadSeconds = 0, .displayFailRate = 1});
  n.sdk->ShowInterstitial("unit");
  n.world.Steps(1);
  EXPECT_EQ(n.events.back(), "display_failed") << "nothing was ready";
  n.sdk->LoadInterstitial("unit");
  n.world.Steps(1);
  n.sdk->ShowInterstitial("unit");
  n.world.Steps(1);
  EXPECT_EQ(n.events.back(), "display_failed");
  // A failed display uses up the loaded advert just as a successful one does.
  EXPECT_FALSE(n.sdk->IsInterstitialReady("unit"));
  n.world->Get<AppServices>().SetInternetReachable(false);
  n.sdk->LoadInterstitial("unit");
  n.world.Steps(1);
  EXPECT_EQ(n.events.back(), "load_failed");
}

TEST(AdNetworkSettings, ABadValueIsRefusedByName) {
  for (const auto& [text, key] : std::vector<std::pair<const char*, const char*>>{
           {R"({"fillRate": 1.5})", "fillRate"},
           {R"({"loadSeconds": "soon"})", "loadSeconds"},
           {R"({"consentGeography": 3})", "consentGeography"},
           {R"({"consentGeography": 1.5})", "consentGeography"},
           {R"({"seed": -1})", "seed"},
           {R"({"networkName": ""})", "networkName"},
           {R"({"fill": 1})", "fill"}}) {
    try {
      ReadAdNetworkSettings(nlohmann::json::parse(text));
      ADD_FAILURE() << text << " was taken";
    } catch (const std::invalid_argument& e) {
      // The message has to begin with the offending key, so a value refused on account of some
      // other setting does not pass.
      EXPECT_EQ(std::string(e.what()).rfind(key, 0), 0u) << e.what();
    }
  }
  // An accepted value shows that the key itself is known and that 3 and 1.5 were refused for their
  // values.
  EXPECT_EQ(ReadAdNetworkSettings(nlohmann::json::parse(R"({"consentGeography": 1})")).consentGeography, 1);
}

TEST(AdNetworkSettings, ABadSettingsFileIsReportedAndTheDefaultsKept) {
  ServicesWorld world;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // services are asked for.
  std::ofstream(world.dir / Services::kSettingsFile) << R"({"fillRate": 2})";
  auto& services = world->Get<Services>();
  // Comparing with a default-built settings object keeps the test right if the default changes.
  EXPECT_EQ(services.mediation().GetSdkConfiguration().consentFlowUserGeography, AdNetworkSettings{}.consentGeography);
  const auto logs = world->trace().Of("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "error");
  EXPECT_NE(logs[0]["message"].get<std::string>().find("fillRate"), std::string::npos);
}

TEST(EventFile, AFullDiskCostsOnlyTheLinesItRefusesAndIsReportedOnce) {
  ServicesWorld world;
  // On Linux, every write to /dev/full fails as if the disk had no space left.
  EventFile full("/dev/full", world->log());
  EXPECT_FALSE(full.Append({{"name", "a"}}));
  EXPECT_FALSE(full.Append({{"name", "b"}}));
  EXPECT_EQ(world->trace().Of("log").size(), 1u);

  const auto blocked = world.dir / "blocked";
  // A folder with the events file's own name keeps the file from being opened. It is empty, so the
  // plain `remove` below can clear it.
  std::filesystem::create_directories(blocked / "events.jsonl");
  EventFile file(blocked / "events.jsonl", world->log());
  EXPECT_FALSE(file.Append({{"name", "a"}}));
  std::filesystem::remove(blocked / "events.jsonl");
  EXPECT_TRUE(file.Append({{"name", "b"}})) << "writes again once it can";
  EXPECT_FALSE(CanAppendTo(world.dir / "missing" / "events.jsonl"));
  std::ifstream in(blocked / "events.jsonl");
  std::string line;
  std::getline(in, line);
  // Only the second line is there: a refused line is dropped, not kept back for the next append.
  EXPECT_EQ(line, R"({"name":"b"})");
  // One report comes from each of the two EventFile objects, since each reports its own first
  // failure.
  EXPECT_EQ(world->trace().Of("log").size(), 2u);
}

TEST(Services, TheAnalyticsCheckIsAnsweredOnTheMainThreadInTheNextFrame) {
  ServicesWorld world;
  auto& services = world->Get<Services>();
  std::vector<std::pair<int, std::thread::id>> answers;
  // Several checks are asked for at once, so an answer that is lost, or given from another thread,
  // is more likely to show.
  for (int i = 0; i < 8; ++i)
    services.CheckAnalyticsDependencies([&](int status) { answers.push_back({status, std::this_thread::get_id()}); });
  // No answer may come from inside the call itself.
  EXPECT_TRUE(answers.empty());
  world.Steps(1);
  ASSERT_EQ(answers.size(), 8u);
  for (const auto& [status, thread] : answers) {
    EXPECT_EQ(status, 0);
    // The test thread runs `Step`, so it counts as the main thread here. The id was recorded
    // inside the callback, where the answer was given.
    EXPECT_EQ(thread, std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace engine
