// The game as a player first meets it, headless from build index 0 with the game's own
// scenes: consent accepted, the bar into the menu, sound and music switched off, Play,
// and the level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Preferences.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

// Plays a scripted session on the game's real levels and then checks, from the trace held in
// memory, the frame on which each step landed. The data folder is a fresh temporary one, so
// consent has to be given during the run. The run stops once to look at the music, then goes on
// for 50 more frames, in which Play is pressed and the level loads.
TEST(FromBootToLevel, ConsentMenuSwitchesAndPlayEachLandOnTheirFrame) {
  const auto dir = engine::testing::TempDir("front-run");
  engine::HarnessOptions options;
  options.levels = CRYPT_SOURCE_DIR "/levels";
  options.script = CRYPT_SOURCE_DIR "/tests/fixtures/frontend/start.jsonl";
  options.dataDir = dir;
  options.online = true;
  // Counted from 0, the last of these frames is 850, so the music is checked before any later
  // frame can stop it. The 50 further steps end on frame 900, past the level's load at 879.
  options.frames = 851;
  {
    engine::Harness harness(options);
    engine::World& world = harness.world();
    // Must come before Start, or the line for the boot scene at frame 0 could be lost.
    world.trace().KeepInMemory(true);
    ASSERT_FALSE(harness.Start());
    harness.Run();
    auto* music = world.activeScene().FindByLevelId("music")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(music->isPlaying()) << "music off stops it in the frame of the press";
    for (int i = 0; i < 50; ++i) world.Step(options.dt);

    // Gives the frame of the first matching line, or -1 if there is none, which fails every
    // comparison below. For "active" lines only switching on counts, not switching off.
    const auto frameOf = [&](const std::string& kind, const std::string& key, const std::string& value) -> int64_t {
      for (const auto& l : world.trace().lines())
        if (l["kind"] == kind && l.value(key, "") == value && (kind != "active" || l["active"] == true)) return l["frame"];
      return -1;
    };
    const auto clicksFrom = [&](int64_t frame) {
      size_t n = 0;
      for (const auto& l : world.trace().Of("sound"))
        if (l["clip"] == "click" && l["frame"] >= frame) ++n;
      return n;
    };
    EXPECT_EQ(frameOf("scene", "name", "Boot"), 0);
    EXPECT_EQ(frameOf("active", "object", "loading"), 5) << "the bar shows when consent is given";
    // At 60 frames a second, 4 s and 9.1 s make 13.1 s, or 786 frames, counted from the consent at
    // frame 5.
    EXPECT_EQ(frameOf("scene", "name", "MainMenu"), 5 + 786) << "4 s, then 91 steps of 0.1 s";
    EXPECT_EQ(frameOf("sound", "clip", "menuMusic"), 792);
    EXPECT_EQ(frameOf("active", "object", "settingPanel"), 830);
    EXPECT_EQ(clicksFrom(830), 1u) << "only the settings press clicks: sound goes off at 840";
    EXPECT_EQ(frameOf("analytics", "name", "game_play"), 870);
    EXPECT_EQ(frameOf("scene", "name", "Crypt_Level"), 879);
    EXPECT_EQ(world.scenes().activeSceneName(), "Crypt_Level");

    const auto& prefs = world.Get<engine::Preferences>();
    EXPECT_EQ(prefs.GetInt("ConsentAd", 0), 1);
    // The switches are stored inverted: 1 means off.
    EXPECT_EQ(prefs.GetInt("SoundOn", 0), 1);
    EXPECT_EQ(prefs.GetInt("musicOn", 0), 1);
    // The consent region is reported at error level by design; nothing else may be.
    for (const auto& l : world.trace().Of("log"))
      if (l["message"] != "This is not an EU User  ---- Hide Consent Form") {
        EXPECT_EQ(l["level"], "info") << l.dump();
      }
  }
  // The harness ended with the block above, so nothing of it still uses the folder when it is
  // deleted.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
