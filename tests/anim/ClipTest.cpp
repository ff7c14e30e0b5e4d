// Clips: sampling their tracks, and the named-clip player: events at their times, speed,
// time scale, the end of a clip, loops, unknown names.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipSampler.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/anim/AnimTest.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

using testing::Listener;
using Heard = Listener::Heard;

// Vector and rotation keys blend between neighbours, while active keys switch. Before the first
// key and after the last, the nearest key's value holds, which is why the position track begins at
// 0.5 and not at 0.
TEST(ClipSampler, TracksInterpolateBetweenKeysAndHoldOutside) {
  testing::TestWorld world;
  testing::Assets assets(*world);
  const auto clip = assets.Read<AnimationClip>("clip", {
      {"name", "Sample"}, {"length", 2},
      {"tracks", {
          {{"property", "localPosition"}, {"keys", {{{"t", 0.5}, {"v", {0, 0, 0}}}, {{"t", 1.5}, {"v", {2, 0, -4}}}}}},
          {{"property", "localRotation"}, {"keys", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 90, 0}}}}}},
          {{"property", "active"},
           {"keys", {{{"t", 0}, {"v", true}}, {{"t", 1}, {"v", false}}, {{"t", 1.5}, {"v", true}}}}},
      }},
  });
  const auto& position = clip->tracks[0].keys;
  EXPECT_EQ(SampleVector(position, 0), Vec3(0, 0, 0));
  // 0.75 is a quarter of the way from 0.5 to 1.5, so a quarter of (2, 0, -4) is expected.
  EXPECT_EQ(SampleVector(position, 0.75f), Vec3(0.5f, 0, -1));
  EXPECT_EQ(SampleVector(position, 2), Vec3(2, 0, -4));

  const auto& rotation = clip->tracks[1].keys;
  EXPECT_NEAR(Angle(SampleRotation(rotation, 0.5f), AngleAxis(45, axis::Up)), 0, 0.01f);
  EXPECT_NEAR(Angle(SampleRotation(rotation, 1.5f), AngleAxis(90, axis::Up)), 0, 0.01f);

  const auto& active = clip->tracks[2].keys;
  EXPECT_TRUE(SampleActive(active, 0.99f));
  // A key's value counts from its own time on: 0.99 still reads the key at 0, 1.0 already reads
  // the one at 1.
  EXPECT_FALSE(SampleActive(active, 1.0f));
  EXPECT_TRUE(SampleActive(active, 1.7f));
}

// Members are built in the order written, so the world must stay first: the assets and both
// objects are made from it. The hinge is a child of the door because the clip's path "Hinge" is
// looked up from the player's object.
struct Player : ::testing::Test {
  testing::TestWorld world;
  testing::Assets assets{*world};
  GameObject& door = world->activeScene().CreateObject("Door");
  GameObject& hinge = world->activeScene().CreateObject("Hinge", &door.transform());
  Listener& listener = door.AddComponent<Listener>();
  AnimationPlayer& player = door.AddComponent<AnimationPlayer>();

  // The events of "Open" are listed out of time order (1, 0, 0.5), so a test that hears start,
  // half, end also shows that list order doesn't matter.
  void SetUp() override {
    door.SetLevelId("door1");
    player.playAutomatically = false;
    // Length 1; the hinge slides 1 m along x; marks at 0, 0.5 and the end.
    player.clips.push_back(assets.Read<AnimationClip>("clip", {
        {"name", "Open"}, {"length", 1},
        {"tracks", {{{"path", "Hinge"}, {"property", "localPosition"},
                     {"keys", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {1, 0, 0}}}}}}}},
        {"events", {{{"time", 1}, {"method", "Mark"}, {"arg", "end"}},
                    {{"time", 0}, {"method", "Mark"}, {"arg", "start"}},
                    {{"time", 0.5}, {"method", "Mark"}, {"arg", "half"}}}},
    }));
    // Length 0.5, looping, a mark at 0.25.
    player.clips.push_back(assets.Read<AnimationClip>("clip", {
        {"name", "Creak"}, {"length", 0.5}, {"loop", true},
        {"events", {{{"time", 0.25}, {"method", "Mark"}, {"arg", "creak"}}}},
    }));
  }
};

// Each frame is 0.25 s. At speed 1 the marks at 0, 0.5 and 1 fall in frames 0, 1 and 3; at speed 2
// a frame covers 0.5 s of clip, so the first one takes both start and half. At time scale 0 even
// the mark at 0 stays silent.
TEST_F(Player, EventsFireOnceWhenPlaybackPassesTheirTime) {
  struct Case {
    const char* what;
    float speed, timeScale;
    int frames;
    std::vector<Heard> heard;
  } cases[] = {
      {"speed 1", 1, 1, 10, {{"start", 0}, {"half", 1}, {"end", 3}}},
      {"speed 2 passes two marks in the first frame", 2, 1, 10, {{"start", 0}, {"half", 0}, {"end", 1}}},
      {"time scale 0", 1, 0, 10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    listener.heard.clear();
    // The cases share one fixture, and the one before leaves the hinge at x = 1. Without this
    // reset the time scale 0 case would find it there.
    hinge.transform().SetLocalPosition(Vec3(0));
    world->time().SetTimeScale(c.timeScale);
    player.SetSpeed("Open", c.speed);
    player.Play("Open");
    // The listener records absolute frame numbers; subtracting the count taken before the first
    // step makes them comparable between cases.
    const int64_t first = world->time().frameCount();
    world.Steps(c.frames, 0.25f);
    for (auto& h : listener.heard) h.frame -= first;
    EXPECT_EQ(listener.heard, c.heard);
    // Ten frames are 2.5 s, well past the 1 s clip, so the hinge has arrived and playback is over
    // unless time stood still.
    EXPECT_EQ(hinge.transform().localPosition(), Vec3(c.timeScale > 0 ? 1 : 0, 0, 0));
    EXPECT_EQ(player.IsPlaying("Open"), c.timeScale == 0);
  }
}

TEST_F(Player, ANonLoopingClipStopsAtItsEndALoopingOneGoesOn) {
  player.Play("Open");
  world.Steps(3, 0.25f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(hinge.transform().localPosition(), Vec3(0.75f, 0, 0));
  world.Steps(1, 0.25f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(hinge.transform().localPosition(), Vec3(1, 0, 0));  // the last pose stays

  listener.heard.clear();
  player.Play("Creak");
  world.Steps(16, 0.125f);  // four loops
  EXPECT_TRUE(player.IsPlaying("Creak"));
  EXPECT_FALSE(player.IsPlaying("Open"));
  EXPECT_EQ(listener.heard.size(), 4u);

  // A step much longer than the loop passes the mark of every loop inside it.
  listener.heard.clear();
  // The 2 s before this were four whole loops, so playback is back at a loop's start. One second
  // then covers two loops, with marks at 0.25 and 0.75.
  world.Steps(1, 1.0f);
  EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(Player, EveryPlayIsTracedAndAnUnknownClipIsLoggedOnceAndPlaysNothing) {
  LogCapture log;
  player.Play("Creak");
  player.Play("Slam");
  player.Play("Slam");
  // "Creak" loops and was just started, so this also shows that asking for an unknown clip ends
  // the one that was playing.
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.HasClip("Slam"));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("no clip \"Slam\""), std::string::npos) << log.errors[0];
  const auto lines = world->trace().Of("clip");
  // The trace line is written by Play itself, as no frame has run here, and the two failed plays
  // leave none.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["object"], "door1");
  EXPECT_EQ(lines[0]["clip"], "Creak");
}

TEST_F(Player, PlayIsAnOperationLevelsCanCall) {
  EXPECT_TRUE(TypeRegistry::Get().Call(player, "Play", std::string("Open")));
  world.Steps(1, 0.25f);
  EXPECT_TRUE(player.IsPlaying("Open"));
  // The frame count has already moved on when the step returns, hence the - 1. One step reaches
  // 0.25, short of the mark at 0.5.
  EXPECT_EQ(listener.heard, (std::vector<Heard>{{"start", world->time().frameCount() - 1}}));
}

TEST_F(Player, AnEventGoesToItsTargetAndIsSkippedOnceTheTargetIsGone) {
  GameObject& bell = world->activeScene().CreateObject("Bell");
  bell.SetLevelId("bell");
  Listener& bellListener = bell.AddComponent<Listener>();
  player.clips.push_back(assets.Read<AnimationClip>("clip", {
      {"name", "Ring"}, {"length", 1},
      {"events", {{{"time", 0.5}, {"method", "Mark"}, {"arg", "ring"}, {"target", "#bell.Listener"}}}},
  }));
  player.Play("Ring");
  // Four steps play the whole clip, so the second Play below starts from the beginning and passes
  // the mark again.
  world.Steps(4, 0.25f);
  EXPECT_EQ(bellListener.heard.size(), 1u);
  // Don't read bellListener after this: the component goes with its object.
  world->Destroy(bell);
  player.Play("Ring");
  world.Steps(4, 0.25f);
  EXPECT_TRUE(listener.heard.empty());  // not handed to the door instead
}

}  // namespace
}  // namespace engine
