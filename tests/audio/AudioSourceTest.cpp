// Playing sounds on the silent backend: what the trace hears, how voices overlap, restart,
// end and are reclaimed, and what the backend is asked to do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

using nlohmann::json;
using ::testing::_;
using ::testing::NiceMock;

// Only the length matters to these tests: it follows from the sample count over the rate, so 0.5 s
// is 11025 samples. The samples themselves are a constant level.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 22050;
  clip->samples.assign(static_cast<size_t>(seconds * 22050), 0.25f);
  return clip;
}

// Wrapped in NiceMock, it ignores calls to methods without an expectation. Once a test sets one on
// a method, a call to that method with other arguments fails, so an expectation for one voice also
// forbids calls for voices not mentioned.
class MockBackend : public AudioBackend {
 public:
  const char* name() const override { return "mock"; }
  MOCK_METHOD(void, Play, (VoiceId, const VoiceParams&), (override));
  MOCK_METHOD(void, Stop, (VoiceId), (override));
  MOCK_METHOD(void, SetVoicePosition, (VoiceId, const Vec3&), (override));
  MOCK_METHOD(void, SetVoiceVolume, (VoiceId, float), (override));
  MOCK_METHOD(void, SetListener, (const Vec3&, const Vec3&, const Vec3&), (override));
  MOCK_METHOD(void, SetListenerVolume, (float), (override));
};

// The world comes first because the members after it are built from it. The click lasts 0.5 s,
// which is 30 of the world's default steps; the step counts in the tests are chosen around that
// number.
struct Sounds : ::testing::Test {
  testing::TestWorld world;
  Audio& audio = world->Get<Audio>();
  GameObject& door = world->activeScene().CreateObject("Door");
  AudioSource& source = door.AddComponent<AudioSource>();
  std::shared_ptr<const AudioClip> click = Clip("click", 0.5f);

  Sounds() {
    door.SetLevelId("door1");
    source.clip = click;
  }

  // The trace's sound lines without their frame and time.
  std::vector<json> Heard() const {
    std::vector<json> out;
    for (TraceLine line : world.world->trace().Of("sound")) {
      line.erase("frame");
      line.erase("time");
      line.erase("kind");
      // Going through text turns the trace line into a plain json value, the type the expected
      // lists hold.
      out.push_back(json::parse(line.dump()));
    }
    return out;
  }
};

TEST_F(Sounds, EveryPlayIsTracedWithItsObjectPositionAndVolume) {
  door.transform().SetPosition({1.23456f, 2, -3.0004f});
  source.volume = 0.8f;
  source.PlayOneShot(Clip("creak", 1), 0.5f);
  source.Play();
  audio.PlayClipAtPoint(Clip("stinger", 2), {4, 5.5f, -6}, 0.3f);

  // Positions are rounded to three decimals (1.23456 becomes 1.235, -3.0004 becomes -3.0). The
  // creak's volume is the source's 0.8 times the shot's 0.5. A clip played at a point belongs to
  // no object, so its line has no such key.
  EXPECT_EQ(Heard(), (std::vector<json>{
                         {{"clip", "creak"}, {"object", "door1"}, {"position", {1.235, 2.0, -3.0}}, {"volume", 0.4}},
                         {{"clip", "click"}, {"object", "door1"}, {"position", {1.235, 2.0, -3.0}}, {"volume", 0.8}},
                         {{"clip", "stinger"}, {"position", {4.0, 5.5, -6.0}}, {"volume", 0.3}},
                     }));
}

TEST_F(Sounds, OneShotsOverlapWhilePlayRestarts) {
  source.PlayOneShot(click);
  source.PlayOneShot(click);
  EXPECT_EQ(audio.voiceCount(), 2);
  source.Play();
  world.Steps(10);
  source.Play();
  EXPECT_EQ(Heard().size(), 4u);
  // Two one-shots and one voice for Play: the second Play replaced the first one's voice, though
  // all four calls were traced.
  EXPECT_EQ(audio.voiceCount(), 3);
  // The restarted clip runs its full length from the second Play.
  world.Steps(25);
  // 35 steps after the first Play its 30 would be over, but only 25 have passed since the second.
  // The one-shots have ended by now.
  EXPECT_TRUE(source.isPlaying());
}

// With the time scale at 0 game time stands still, yet the 30 steps of the click still run out:
// playing after 29, over after one more.
TEST_F(Sounds, ClipsEndAfterTheirLengthInUnscaledTimeUnlessTheyLoop) {
  world->time().SetTimeScale(0);
  source.Play();
  source.PlayOneShot(click);
  world.Steps(29);
  EXPECT_TRUE(source.isPlaying());
  world.Steps(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0);

  source.loop = true;
  source.Play();
  // 600 steps are twenty times the clip's length, so only looping can keep it going.
  world.Steps(600);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Sounds, AVolumeChangeReachesThePlayedClipButNotEarlierOneShots) {
  auto backend = std::make_unique<NiceMock<MockBackend>>();
  // The backend is handed over to the audio, so this reference is kept for setting expectations.
  // It must not be used once another backend has been set.
  MockBackend& mock = *backend;
  audio.SetBackend(std::move(backend));

  source.volume = 1;
  source.Play();                    // voice 1
  source.PlayOneShot(click, 0.5f);  // voice 2
  source.volume = 0.2f;
  source.PlayOneShot(click);  // voice 3
  // Voices are numbered in the order they start. Voice 3 began at 0.2 already, so a call for it
  // would fail the test as well.
  EXPECT_CALL(mock, SetVoiceVolume(1, 0.2f));
  EXPECT_CALL(mock, SetVoiceVolume(2, _)).Times(0);
  // Assigning the volume tells the backend nothing; the change is passed on during the step, so
  // the expectations must be in place before it.
  world.Steps(1);

  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1]["volume"], 0.5);
  EXPECT_EQ(heard[2]["volume"], 0.2);
}

TEST_F(Sounds, ThePlayersVolumesScaleWhatIsPlayedButNotWhatTheTraceHears) {
  auto backend = std::make_unique<NiceMock<MockBackend>>();
  MockBackend& mock = *backend;
  audio.SetBackend(std::move(backend));
  AudioSource& music = world->activeScene().CreateObject("Music").AddComponent<AudioSource>();
  music.music = true;
  music.clip = click;
  music.loop = true;
  audio.SetVolumes({0.5f, 0.4f, 0.8f});

  source.volume = 0.5f;
  // The first volume scales both voices; the third applies to ordinary sources and the second to
  // those marked as music. Voice 1 gets 0.5 * 0.5 * 0.8 = 0.2, and voice 2, at its own full
  // volume, 0.5 * 0.4 = 0.2.
  EXPECT_CALL(mock, Play(1, ::testing::Field(&VoiceParams::volume, ::testing::FloatEq(0.5f * 0.5f * 0.8f))));
  EXPECT_CALL(mock, Play(2, ::testing::Field(&VoiceParams::volume, ::testing::FloatEq(0.5f * 0.4f))));
  source.Play();  // voice 1
  music.Play();   // voice 2
  // A change applies to what plays now.
  EXPECT_CALL(mock, SetVoiceVolume(1, ::testing::FloatEq(0.5f)));
  EXPECT_CALL(mock, SetVoiceVolume(2, ::testing::FloatEq(0)));
  // No step follows, so the new volumes must reach the backend within this call.
  audio.SetVolumes({1, 0, 1});
  EXPECT_EQ(Heard()[0]["volume"], 0.5) << "the game's own volume";
}

TEST_F(Sounds, VoicesFollowTheirSourceAndFinishedOnesAreGivenBack) {
  auto backend = std::make_unique<NiceMock<MockBackend>>();
  MockBackend& mock = *backend;
  audio.SetBackend(std::move(backend));

  source.PlayOneShot(click);                // voice 1
  audio.PlayClipAtPoint(click, {0, 0, 0});  // voice 2
  door.transform().SetPosition({0, 0, 5});
  // Expected exactly once: the position is sent when the source has moved, and the 30 steps
  // further down must not send it again.
  EXPECT_CALL(mock, SetVoicePosition(1, Vec3(0, 0, 5)));
  EXPECT_CALL(mock, SetVoicePosition(2, _)).Times(0);
  world.Steps(1);

  // A voice that has run its length is still stopped on the backend, one-shot or not.
  EXPECT_CALL(mock, Stop(1));
  EXPECT_CALL(mock, Stop(2));
  world.Steps(30);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Sounds, DisablingOrDestroyingASourceSilencesIt) {
  source.loop = true;
  source.Play();
  source.PlayOneShot(click);
  // Disabling silences the one-shot as well as the played clip, and does so at once, without a
  // step.
  source.SetEnabled(false);
  EXPECT_EQ(audio.voiceCount(), 0);

  source.SetEnabled(true);
  source.Play();
  world->Destroy(door);
  world.Steps(1);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Sounds, PlayOnAwakeStartsWhenEnabled) {
  GameObject& drone = world->activeScene().CreateObject("Drone");
  // The object is inactive while the component is added and filled in, so that the source is first
  // enabled with its clip, loop and playOnAwake already set.
  drone.SetActive(false);
  auto& ambient = drone.AddComponent<AudioSource>();
  ambient.clip = click;
  ambient.loop = true;
  ambient.playOnAwake = true;
  EXPECT_TRUE(Heard().empty());
  drone.SetActive(true);
  EXPECT_TRUE(ambient.isPlaying());
  EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(Sounds, AMissingClipWarnsOncePerSourceAndPlaysNothing) {
  LogCapture log;
  source.clip.reset();
  source.Play();
  source.Play();
  source.PlayOneShot(nullptr);
  GameObject& other = world->activeScene().CreateObject("Other");
  other.AddComponent<AudioSource>().Play();

  // Three failed plays on the first source give one warning, the null one-shot included. The door
  // is named by its level id, the other object, which has none, by its name.
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"AudioSource on \"door1\" has no clip to play",
                                                    "AudioSource on \"Other\" has no clip to play"}));
  EXPECT_TRUE(Heard().empty());
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sounds, PlayAndStopAreOperationsByName) {
  source.loop = true;
  ASSERT_TRUE(TypeRegistry::Get().Call(source, "Play", {}));
  EXPECT_TRUE(source.isPlaying());
  ASSERT_TRUE(TypeRegistry::Get().Call(source, "Stop", {}));
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sounds, TheListenerFollowsTheEnabledAudioListener) {
  auto backend = std::make_unique<NiceMock<MockBackend>>();
  MockBackend& mock = *backend;
  audio.SetBackend(std::move(backend));

  GameObject& player = world->activeScene().CreateObject("Player");
  player.AddComponent<AudioListener>();
  GameObject& camera = world->activeScene().CreateObject("Cutscene camera");
  camera.transform().SetPosition({0, 2, 0});
  auto& cutscene = camera.AddComponent<AudioListener>();
  // Of two enabled listeners the one added later is heard from; disabling it hands the role back
  // to the player's.
  EXPECT_EQ(audio.listener(), &camera.transform());

  cutscene.SetEnabled(false);
  EXPECT_EQ(audio.listener(), &player.transform());
  player.transform().SetPosition({3, 1.7f, 0});
  EXPECT_CALL(mock, SetListener(Vec3(3, 1.7f, 0), axis::Forward, axis::Up));
  world.Steps(1);
}

TEST_F(Sounds, TheMasterVolumeIsClampedAndReachesANewBackendToo) {
  auto backend = std::make_unique<NiceMock<MockBackend>>();
  MockBackend& mock = *backend;
  audio.SetBackend(std::move(backend));
  {
    ::testing::InSequence order;
    EXPECT_CALL(mock, SetListenerVolume(0.25f));
    EXPECT_CALL(mock, SetListenerVolume(0.0f));
    EXPECT_CALL(mock, SetListenerVolume(1.0f));
    EXPECT_CALL(mock, SetListenerVolume(0.5f));
  }
  // -3 is clamped to 0 and 7 to 1, while not-a-number is dropped: four values give three calls and
  // three trace lines.
  for (float v : {0.25f, -3.0f, std::nanf(""), 7.0f}) audio.SetVolume(v);
  EXPECT_EQ(audio.volume(), 1.0f);
  EXPECT_EQ(world->trace().Of("volume").size(), 3u) << "not-a-number changes nothing";

  audio.SetVolume(0.5f);
  auto next = std::make_unique<NiceMock<MockBackend>>();
  // Set before the move, since `next` is null afterwards.
  EXPECT_CALL(*next, SetListenerVolume(0.5f));
  audio.SetBackend(std::move(next));
}

}  // namespace
}  // namespace engine
