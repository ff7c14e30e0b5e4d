// Worlds in one process (a test beside another, lint beside play, a bot beside the game)
// share nothing they count or remember; and the frame runs its systems in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/LoadContext.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// Meets the same fault every frame, as a component with bad level data does.
class Complainer : public Component {
 public:
  void Update() override {
    world().log().Info("tick of ", gameObject().name());
    world().log().ErrorOnce(this, "no target", "no target on ", gameObject().name());
  }
};

std::vector<std::string> Messages(World& world) {
  std::vector<std::string> out;
  for (const auto& line : world.trace().Of("log")) out.push_back(line["message"]);
  return out;
}

TEST(Worlds, TwoWorldsKeepTheirOwnTracesIdsAndReports) {
  testing::TestWorld a, b;
  GameObject& inA = a->activeScene().CreateObject("a");
  inA.AddComponent<Complainer>();
  a.Steps(2);
  GameObject& inB = b->activeScene().CreateObject("b");
  inB.AddComponent<Complainer>();
  b.Steps(1);

  EXPECT_EQ(Messages(*a), (std::vector<std::string>{"tick of a", "no target on a", "tick of a"}));
  // The same fault of an object with the same id, met first in another world, is news here.
  EXPECT_EQ(Messages(*b), (std::vector<std::string>{"tick of b", "no target on b"}));
  // Code-made objects are named by ids counted per world, so traces do not depend on
  // what else the process made.
  EXPECT_EQ(ObjectRefText(inA), "#@1");
  EXPECT_EQ(ObjectRefText(inB), "#@1");
}

TEST(Worlds, AFaultIsReportedOncePerObject) {
  testing::TestWorld w;
  GameObject& first = w->activeScene().CreateObject("first");
  GameObject& second = w->activeScene().CreateObject("second");
  first.AddComponent<Complainer>();
  second.AddComponent<Complainer>();
  w.Steps(3);
  int reports = 0;
  for (const std::string& message : Messages(*w)) reports += message.starts_with("no target");
  EXPECT_EQ(reports, 2);
}

std::vector<std::string> ran;

struct Reader : WorldSystem {
  static constexpr SystemOrder kOrder{Phase::Input};
  explicit Reader(World&) {}
  void Run(Phase phase) override {
    if (phase == Phase::Input) ran.push_back("read");
  }
};

struct Feeder : WorldSystem {
  static constexpr SystemOrder kOrder{Phase::Input, -1};
  explicit Feeder(World& world) : world_(world) {}
  void Run(Phase phase) override {
    if (phase != Phase::Input) return;
    ran.push_back("feed");
    // Feeding may make the system it feeds; that one still runs in this phase.
    world_.Get<Reader>();
  }
  World& world_;
};

TEST(Worlds, SystemsRunByTheirOrderNotByWhenTheyWereMade) {
  for (bool readerFirst : {true, false}) {
    ran.clear();
    testing::TestWorld w;
    if (readerFirst) w->Get<Reader>();
    w->Get<Feeder>();
    w.Steps(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"feed", "read", "feed", "read"})) << "reader made first: " << readerFirst;
  }
}

// Runs after the others and makes one that runs before it.
struct Waker : WorldSystem {
  static constexpr SystemOrder kOrder{Phase::Gui};
  explicit Waker(World& world) : world_(world) {}
  void Run(Phase phase) override {
    if (phase != Phase::Input) return;
    ran.push_back("wake");
    world_.Get<Feeder>();
  }
  World& world_;
};

TEST(Worlds, ASystemMadeWhileAnotherRunsTakesItsPlaceInTheOrder) {
  ran.clear();
  testing::TestWorld w;
  w->Get<Waker>();
  w.Steps(2);
  // The feeder, made in the first frame before the waker's place, runs from the next on.
  EXPECT_EQ(ran, (std::vector<std::string>{"wake", "feed", "read", "wake"}));
}

TEST(Worlds, TheProfilerNamesEveryPhaseOfTheFrame) {
  testing::TestWorld w;
  w->profiler().SetEnabled(true);
  w.Steps(1);
  for (const PhaseInfo& phase : kPhases) {
    ASSERT_TRUE(w->profiler().entries().contains(phase.profileName)) << phase.profileName;
    EXPECT_EQ(w->profiler().entries().find(phase.profileName)->second.calls, 1);
  }
}

}  // namespace
}  // namespace engine
