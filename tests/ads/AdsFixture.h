#pragma once
// A world with one AdsManager on a hand-driven mediation SDK and the local analytics and
// attribution services, whose lines the trace keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "tests/ads/FakeMediation.h"
#include "tests/core/TestWorld.h"

namespace game::testing {

class AdsFixture : public ::testing::Test {
 protected:
  std::filesystem::path dir = engine::testing::TempDir("ads-test");
  std::unique_ptr<engine::World> world;
  FakeMediation* sdk = nullptr;
  AdsManager* ads = nullptr;

  void SetUp() override { Make(true); }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir);
  }
  // A fresh world whose manager wakes with the internet `online` and runs its first frame.
  void Make(bool online) {
    world.reset();
    engine::WorldConfig config;
    config.app.dataDir = dir;
    config.app.online = online;
    world = engine::MakeWorld(config);
    world->trace().KeepInMemory(true);
    auto fake = std::make_unique<FakeMediation>();
    sdk = fake.get();
    world->Get<engine::Services>().SetMediation(std::move(fake));
    ads = &world->activeScene().CreateObject("ads").AddComponent<AdsManager>();
    Steps(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  void Seconds(double s) { Steps(static_cast<int>(s * 60 + 0.5)); }
  void SetOnline(bool online) { world->Get<engine::AppServices>().SetInternetReachable(online); }
  // The SDK reports itself ready, as it does once it has started.
  void SdkReady() { sdk->sdkInitialized.Fire({}); }
  // The load under way brings an advert.
  void AdvertLoaded() {
    sdk->ready = true;
    sdk->interstitialLoaded.Fire(FakeMediation::Args());
  }
  // Past the services' start-up two seconds in, and the analytics answer a frame later.
  void ServicesUp() { Seconds(2.1); }
  size_t Lines(const std::string& kind) { return world->trace().Of(kind).size(); }
  size_t Analytics(const std::string& name) {
    size_t n = 0;
    for (const auto& l : world->trace().Of("analytics")) n += l["name"] == name;
    return n;
  }
  size_t Records(const std::string& record) {
    size_t n = 0;
    for (const auto& l : world->trace().Of("attribution")) n += l["record"] == record;
    return n;
  }
};

}  // namespace game::testing
