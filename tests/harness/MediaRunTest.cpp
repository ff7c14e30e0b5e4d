// A level with a clip, a synthesised sound and a button, played headless: the scripted
// click starts the clip, the clip's event rings the bell, and the trace shows both.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/harness/Harness.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

TEST(MediaRun, AClickedButtonSwingsTheGateAndItsClipRingsTheBell) {
  const auto dir = testing::TempDir("gate");
  HarnessOptions options;
  options.scene = CRYPT_SOURCE_DIR "/tests/fixtures/media/gate.json";
  options.script = CRYPT_SOURCE_DIR "/tests/fixtures/media/gate.jsonl";
  options.dataDir = dir;
  Harness harness(options);
  harness.world().trace().KeepInMemory(true);
  ASSERT_FALSE(harness.Start());
  harness.Run();
  const auto clips = harness.world().trace().Of("clip");
  const auto sounds = harness.world().trace().Of("sound");
  const auto dumps = harness.world().trace().Of("dump");
  std::filesystem::remove_all(dir);

  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0]["frame"], 5);
  EXPECT_EQ(clips[0]["clip"], "GateOpen");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "toll");
  EXPECT_EQ(sounds[0]["object"], "bell");
  // The event at the clip's end (0.5 s after frame 5) fires in the first frame past it.
  EXPECT_EQ(sounds[0]["frame"], 34);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["fields"]["localPosition"], TraceLine::parse("[0.0, 2.0, 0.0]"));
}

}  // namespace
}  // namespace engine
