// The OpenAL output: it either opens a device and plays, or leaves the world on the
// silent backend after one warning. Nothing else may depend on a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/OpenALBackend.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

TEST(OpenALBackend, OpensADeviceOrFallsBackToSilence) {
  // OpenAL Soft's silent device, unless the developer chose a driver: tests make no noise.
  setenv("ALSOFT_DRIVERS", "null", 0);
  testing::TestWorld world;
  Audio& audio = world->Get<Audio>();
  LogCapture log;
  const bool opened = audio.UseOpenAL();

  auto* openal = dynamic_cast<OpenALBackend*>(&audio.backend());
  EXPECT_EQ(openal != nullptr, opened);
  EXPECT_STREQ(audio.backend().name(), opened ? "openal" : "null");
  EXPECT_EQ(log.warnings.size(), opened ? 0u : 1u);
  const int sources = openal ? openal->freeSources() : 0;

  // Either way the game plays on: a voice starts, moves with its listener and ends.
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tick";
  clip->sampleRate = 22050;
  clip->samples.assign(2205, 0.1f);
  GameObject& camera = world->activeScene().CreateObject("Camera");
  audio.SetListener(&camera.transform());
  audio.PlayClipAtPoint(clip, {1, 0, 2});
  if (openal) {
    EXPECT_EQ(openal->freeSources(), sources - 1);
  }
  world.Steps(7);
  EXPECT_EQ(audio.voiceCount(), 0);
  if (openal) {
    EXPECT_EQ(openal->freeSources(), sources);
  }
  EXPECT_EQ(world->trace().Of("sound").size(), 1u);
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace engine
