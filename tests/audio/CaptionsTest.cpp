// Captions: a sound whose asset carries one shows it while it plays within earshot, with
// where it comes from, for a moment after, and only while captions are on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, const std::string& caption, float seconds = 0.3f) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->caption = caption;
  clip->sampleRate = 22050;
  clip->samples.assign(static_cast<size_t>(seconds * 22050), 0.1f);
  return clip;
}

struct Captions : ::testing::Test {
  testing::TestWorld world;
  Audio& audio = world->Get<Audio>();
  GameObject& stalker = world->activeScene().CreateObject("stalker");
  AudioSource& voice = stalker.AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> step = Clip("step", "Footsteps");

  Captions() {
    world->activeScene().CreateObject("ear").AddComponent<AudioListener>();  // at the origin, facing +Z
    voice.maxDistance = 20;
    audio.SetCaptionsOn(true);
  }
  std::vector<Caption> StepAt(const Vec3& where) {
    stalker.transform().SetPosition(where);
    voice.PlayOneShot(step);
    world.Steps(1);
    return audio.captions();
  }
};

TEST_F(Captions, AStepWithinEarshotIsCaptionedWithItsDirectionAndAFarOneIsNot) {
  struct Case {
    Vec3 where;
    bool shown;
    float bearing;
  };
  const Case cases[] = {
      {{0, 0, 5}, true, 0},      {{5, 0, 0}, true, 90},     {{-5, 0, 0}, true, -90}, {{0, 0, -5}, true, 180},
      {{0, 0, 19.9f}, true, 0},  {{0, 0, 20.1f}, false, 0}, {{30, 0, 30}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.where.x << ", " << c.where.z);
    world.Steps(static_cast<int>(Audio::kCaptionHold * 60) + 30);  // the last one is gone
    ASSERT_TRUE(audio.captions().empty());
    const auto shown = StepAt(c.where);
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_EQ(shown[0].text, "Footsteps");
    ASSERT_TRUE(shown[0].bearing);
    // Behind reads as 180 or -180.
    const float bearing = c.bearing == 180 ? std::abs(*shown[0].bearing) : *shown[0].bearing;
    EXPECT_NEAR(bearing, c.bearing, 0.01f);
  }
}

TEST_F(Captions, ARunOfStepsIsOneSteadyLineThatOutlastsTheLastStepBriefly) {
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(StepAt({2, 0, 3}).size(), 1u);
    world.Steps(20);
  }
  EXPECT_EQ(world->trace().Of("caption").size(), 1u) << "one line for the whole run";
  world.Steps(static_cast<int>(Audio::kCaptionHold * 60) - 30);
  EXPECT_EQ(audio.captions().size(), 1u);
  world.Steps(40);
  EXPECT_TRUE(audio.captions().empty());

  // A sound with no caption shows none; with captions off nothing shows.
  voice.PlayOneShot(Clip("drip", ""));
  world.Steps(1);
  EXPECT_TRUE(audio.captions().empty());
  audio.SetCaptionsOn(false);
  EXPECT_TRUE(StepAt({1, 0, 1}).empty());
}

}  // namespace
}  // namespace engine
