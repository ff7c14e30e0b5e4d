// The sandbox's hint bought with an advert, played headless through its buttons: online,
// the local network's advert shows and closes itself, the task object's marker lights and
// the events files hold the hint, the impression record and the revenue event; offline,
// the hint panel says so and nothing leaves the game.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/harness/Harness.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/Text.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

// Plays one complete scripted session of the sandbox in its constructor and copies out what the
// tests judge, so they only read fields afterwards. The same script serves both tests; only the
// online flag differs. The results must be copied while the harness lives and before its data
// directory is removed.
struct HintRun {
  std::vector<engine::TraceLine> trace;
  std::vector<nlohmann::json> analytics, attribution;
  bool marked = false;
  std::string hintText;

  explicit HintRun(bool online) {
    const auto dir = engine::testing::TempDir("ads-sandbox");
    engine::HarnessOptions options;
    options.levels = CRYPT_SOURCE_DIR "/levels";
    options.scene = "Sandbox";
    options.script = CRYPT_SOURCE_DIR "/tests/fixtures/ads/hint.jsonl";
    options.dataDir = dir;
    options.online = online;
    engine::Harness harness(options);
    // Set before Start, so that the lines of the whole run are there to copy afterwards.
    harness.world().trace().KeepInMemory(true);
    // The fatal ASSERT macros return from the function and cannot be used in a constructor, so a
    // failed start is recorded this way.
    if (const auto failure = harness.Start()) ADD_FAILURE() << failure->message;
    harness.Run();
    trace = harness.world().trace().lines();
    auto& scene = harness.world().activeScene();
    marked = scene.FindByLevelId("key")->GetComponent<engine::OffscreenIndicator>()->enabled();
    hintText = scene.FindByLevelId("hintText")->GetComponent<engine::Text>()->text;
    analytics = Read(dir / "analytics.jsonl");
    attribution = Read(dir / "attribution.jsonl");
    std::filesystem::remove_all(dir);
  }
  // Expects one JSON value per line and throws on a malformed one. A file that does not exist
  // gives an empty list, just like an empty file.
  static std::vector<nlohmann::json> Read(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Gives the frame of the first matching advert line, or -1 when the run had none.
  int64_t Advert(const std::string& event) const {
    for (const auto& l : trace)
      if (l["kind"] == "advert" && l["event"] == event) return l["frame"];
    return -1;
  }
};

TEST(SandboxHint, AnAdvertWatchedOnlineLightsTheTaskMarkerAndIsReported) {
  const HintRun run(true);
  const int64_t shown = run.Advert("shown");
  ASSERT_EQ(shown, 205) << "shown in the frame the button is pressed";
  // Five seconds are 300 frames: shown in 205 and closed in 504, a difference of 299.
  EXPECT_EQ(run.Advert("closed") - shown, 299) << "five seconds, counting the frame it appears in";
  EXPECT_TRUE(run.marked);
  std::vector<std::string> names;
  for (const auto& e : run.analytics) names.push_back(e["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "hint_task0"), names.end());
  const auto revenue = std::find_if(run.analytics.begin(), run.analytics.end(),
                                    [](const auto& e) { return e["name"] == "ad_impression"; });
  // Fatal, because the lines below dereference the iterator; the size check after it guards the
  // index in the same way.
  ASSERT_NE(revenue, run.analytics.end());
  ASSERT_EQ((*revenue)["params"].size(), 6u);
  EXPECT_EQ((*revenue)["params"][1]["value"], "Crypt Test Network");
  ASSERT_EQ(run.attribution.size(), 1u);
  EXPECT_EQ(run.attribution[0]["record"], "ad_impression");
  EXPECT_DOUBLE_EQ(run.attribution[0]["ecpm"].get<double>(), 12.5);
}

TEST(SandboxHint, OfflineTheHintPanelSaysSoAndNothingIsSent) {
  const HintRun run(false);
  EXPECT_EQ(run.hintText, "No Internet Connection");
  EXPECT_FALSE(run.marked);
  EXPECT_EQ(run.Advert("shown"), -1);
  EXPECT_TRUE(run.analytics.empty());
  EXPECT_TRUE(run.attribution.empty());
}

}  // namespace
}  // namespace game
