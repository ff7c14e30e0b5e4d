// Timed sequences and delayed calls: when they resume, how time scale holds them, and how
// they are cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

// Checks timed sequences and delayed calls through the order and frame numbers of the lines a
// probe component logs. A test starts work on the fixture's waiter, steps the world by hand and
// filters the log by prefix. Frames count from 0, so the first step logs "@0". Timed waits and
// delayed calls follow scaled time, while one-frame waits follow the frames themselves.
class Waiter : public Component {
 public:
  std::vector<std::string> log;
  void Update() override { log.push_back("update@" + std::to_string(world().time().frameCount())); }

  Sequence WaitThen(float seconds, std::string label) {
    co_await WaitSeconds{seconds};
    log.push_back(label + "@" + std::to_string(world().time().frameCount()));
  }
  Sequence EveryFrame(int times) {
    for (int i = 0; i < times; ++i) {
      co_await NextFrame{};
      log.push_back("frame@" + std::to_string(world().time().frameCount()));
    }
  }
  Sequence Child() {
    log.push_back("child-start");
    co_await WaitSeconds{0.1f};
    log.push_back("child-end");
  }
  Sequence Parent() {
    log.push_back("parent-start");
    co_await Child();
    log.push_back("parent-end");
  }
  void Ping() { log.push_back("ping@" + std::to_string(world().time().frameCount())); }
  void Unlisted() { log.push_back("unlisted"); }
};

// Ping can be invoked by name or by member because it is declared here; the refusal test relies on
// Unlisted being absent.
CRYPT_REGISTER_TYPE(Waiter) { t.Method("Ping", &Waiter::Ping); }

struct Fixture : ::testing::Test {
  testing::TestWorld world;
  // Must stay below world: members are initialised in declaration order, and this one is made in
  // that world's scene.
  Waiter& waiter = world->activeScene().CreateObject("w").AddComponent<Waiter>();
  std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start of a line, so "ping" picks "ping@2" but
    // not a line that merely contains it.
    for (auto& l : waiter.log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(Fixture, WaitResumesAfterTheUpdatesOfTheFirstFrameItsTimeHasPassed) {
  waiter.StartSequence(waiter.WaitThen(0.25f, "done"));
  world.Steps(4, 0.1f);  // frame times 0.1, 0.2, 0.3, 0.4
  // The wait is due at 0.25: frame 1 ends at 0.2, too early, and frame 2 at 0.3 is the first past
  // it.
  EXPECT_EQ(Only("done"), (std::vector<std::string>{"done@2"}));
  const auto& log = waiter.log;
  auto done = std::find(log.begin(), log.end(), "done@2");
  // Fatal, because the next check reads the entry before this one.
  ASSERT_NE(done, log.begin());
  EXPECT_EQ(*(done - 1), "update@2") << "sequences resume after the frame's updates";
}

TEST_F(Fixture, TimeScaleZeroHoldsWaitsButNotOneFrameWaits) {
  waiter.StartSequence(waiter.WaitThen(0.05f, "wait"));
  waiter.StartSequence(waiter.EveryFrame(3));
  world->time().SetTimeScale(0);
  world.Steps(3, 0.1f);
  EXPECT_TRUE(Only("wait").empty());
  EXPECT_EQ(Only("frame").size(), 3u);
  world->time().SetTimeScale(1);
  world.Steps(1, 0.1f);
  // Time stood at 0 through frames 0 to 2; frame 3 brings it to 0.1, past the 0.05 wait.
  EXPECT_EQ(Only("wait"), (std::vector<std::string>{"wait@3"}));
  EXPECT_EQ(world->trace().Of("timescale").size(), 2u);
}

TEST_F(Fixture, NextFrameNeverResumesInTheFrameItBegan) {
  waiter.StartSequence(waiter.EveryFrame(2));
  world.Steps(2);
  // The first wait begins before frame 0 and ends in it; the second begins during frame 0, so it
  // must hold until frame 1.
  EXPECT_EQ(Only("frame"), (std::vector<std::string>{"frame@0", "frame@1"}));
}

TEST_F(Fixture, StopAllSequencesCancelsWithoutRunningTheRest) {
  waiter.StartSequence(waiter.WaitThen(0.1f, "a"));
  waiter.StartSequence(waiter.WaitThen(0.1f, "b"));
  waiter.StartSequence(waiter.Parent());
  // Three, not four: the child that Parent awaits is not counted as a sequence of its own.
  EXPECT_EQ(world->scheduler().CountRunning(waiter), 3);
  waiter.StopAllSequences();
  world.Steps(10, 0.1f);
  EXPECT_TRUE(Only("a").empty());
  EXPECT_TRUE(Only("b").empty());
  EXPECT_TRUE(Only("parent-end").empty());
  EXPECT_EQ(world->scheduler().CountRunning(waiter), 0);
}

TEST_F(Fixture, ParentResumesWhenTheAwaitedChildEnds) {
  waiter.StartSequence(waiter.Parent());
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"parent-start", "child-start"})) << "runs at once to its first wait";
  world.Steps(2, 0.1f);
  EXPECT_EQ(Only("parent-end").size(), 1u);
  EXPECT_EQ(Only("child-end").size(), 1u);
}

TEST_F(Fixture, DestroyingTheOwnerEndsItsSequencesAndDelayedCalls) {
  waiter.StartSequence(waiter.WaitThen(0.1f, "late"));
  waiter.Invoke("Ping", 0.1f);
  // The waiter reference must not be used once the object is gone, so the outcome is read through
  // this Ref instead of the log.
  Ref<Waiter> ref(waiter);
  world->Destroy(waiter.gameObject());
  world.Steps(5, 0.1f);
  EXPECT_FALSE(ref);  // and nothing ran on a dead component (the sanitizers would say)
}

TEST_F(Fixture, InvokeCallsTheOperationByNameInScaledTime) {
  waiter.Invoke("Ping", 0.25f);
  EXPECT_TRUE(waiter.IsInvoking("Ping"));
  world.Steps(4, 0.1f);
  EXPECT_EQ(Only("ping"), (std::vector<std::string>{"ping@2"}));
  waiter.Invoke("Ping", 0.1f);
  waiter.CancelInvoke();
  world.Steps(3, 0.1f);
  // The one line left is ping@2 from the first call; the cancelled call added none.
  EXPECT_EQ(Only("ping").size(), 1u);
}

TEST_F(Fixture, InvokeByMemberIsTheDelayedCallOfTheDeclaredName) {
  waiter.Invoke(&Waiter::Ping, 0.25f);
  EXPECT_TRUE(waiter.IsInvoking("Ping")) << "scheduled under the name the type declares";
  world->time().SetTimeScale(0);
  world.Steps(3, 0.1f);
  EXPECT_TRUE(Only("ping").empty()) << "held while time stands still";
  world->time().SetTimeScale(1);
  world.Steps(4, 0.1f);
  // Frames 0 to 2 add no time, then frames 3, 4 and 5 reach 0.1, 0.2 and 0.3, so the 0.25 delay
  // ends in frame 5.
  EXPECT_EQ(Only("ping"), (std::vector<std::string>{"ping@5"}));
  waiter.Invoke(&Waiter::Ping, 0.1f);
  waiter.CancelInvoke();
  world.Steps(3, 0.1f);
  EXPECT_EQ(Only("ping").size(), 1u);
}

TEST_F(Fixture, InvokeOfAMemberTheTypeDoesNotDeclareIsRefusedAloud) {
  // Must exist before the Invoke whose error it is to catch.
  LogCapture log;
  waiter.Invoke(&Waiter::Unlisted, 0.1f);
  EXPECT_FALSE(waiter.IsInvoking("Unlisted"));
  world.Steps(3, 0.1f);
  EXPECT_TRUE(Only("unlisted").empty());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("Waiter does not declare"), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace engine
