// Which components the Update phase reaches when the frame's own updates switch others on
// and off, and in what order: scene order, whatever the hierarchy does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// The labels of the tickers in the order their Updates ran. Line::Frame clears it before each
// step.
std::vector<std::string> updates;

class Ticker : public Component {
 public:
  std::string label;
  std::function<void()> onUpdate;
  void Update() override {
    updates.push_back(label);
    // The action is moved out before it runs, so it happens once. It also lives in a local
    // variable, so it may switch off or destroy its own component.
    if (auto act = std::exchange(onUpdate, nullptr)) act();
  }
};

// Has no Update of its own: the walk never needs to visit it.
class Still : public Component {};

// Overrides Update where MakeComponent cannot see it.
class Secretive : public Component {
  // Private here, though the engine can still call it through the base class. The steps table at
  // the end of the walk tests expects such a type to count as having an Update.
  void Update() override {}
};

// Three objects in scene order, each with a component that has no Update and a ticker.
struct Line {
  // Members are built in this order, so the objects are created as a, b, c and their tickers
  // follow. The expected lists below rest on that scene order.
  testing::TestWorld world;
  GameObject& a = world->activeScene().CreateObject("a");
  GameObject& b = world->activeScene().CreateObject("b");
  GameObject& c = world->activeScene().CreateObject("c");
  Ticker& ta = Add(a, "a");
  Ticker& tb = Add(b, "b");
  Ticker& tc = Add(c, "c");

  Ticker& Add(GameObject& obj, const std::string& label) {
    obj.AddComponent<Still>();
    auto& t = obj.AddComponent<Ticker>();
    t.label = label;
    return t;
  }
  // Visits the components that the walk holds without running their Updates.
  std::vector<const Component*> Walked() {
    std::vector<const Component*> out;
    world->updaters().ForEach([&](Component& c) { out.push_back(&c); });
    return out;
  }
  // Returns a copy, so a later frame does not change a result already taken.
  std::vector<std::string> Frame() {
    updates.clear();
    world.Steps(1);
    return updates;
  }
};

// Line has no test base of its own, so the table test can build a fresh one for each row while
// this fixture shares the same setup.
struct UpdateWalk : Line, ::testing::Test {};

TEST(UpdateWalkSwitch, ASwitchDuringTheUpdatesCountsAtOnceAheadOfTheWalkAndNextFrameBehindIt) {
  using Strings = std::vector<std::string>;
  // The walk goes a, b, c and b makes the switch. A target of 'c' has therefore not been reached
  // yet, and a target of 'a' has already been passed.
  struct Case {
    const char* what;
    std::function<void(Line&, Ticker&)> before;  // run between frames on the target
    std::function<void(Line&, Ticker&)> act;     // run by b's Update on the target
    char target;                                       // 'a' behind b, 'c' ahead of it
    Strings sameFrame, nextFrame;
  };
  const auto off = [](Line&, Ticker& t) { t.SetEnabled(false); };
  const auto on = [](Line&, Ticker& t) { t.SetEnabled(true); };
  const auto hide = [](Line&, Ticker& t) { t.gameObject().SetActive(false); };
  const auto show = [](Line&, Ticker& t) { t.gameObject().SetActive(true); };
  const auto destroy = [](Line& w, Ticker& t) { w.world->Destroy(t); };
  const auto destroyObject = [](Line& w, Ticker& t) { w.world->Destroy(t.gameObject()); };
  const Case cases[] = {
      {"disabled ahead", nullptr, off, 'c', {"a", "b"}, {"a", "b"}},
      {"disabled behind", nullptr, off, 'a', {"a", "b", "c"}, {"b", "c"}},
      {"enabled ahead", off, on, 'c', {"a", "b", "c"}, {"a", "b", "c"}},
      {"enabled behind", off, on, 'a', {"b", "c"}, {"a", "b", "c"}},
      {"enabled behind by one that disables itself", off,
       [](Line& w, Ticker& t) {
         // b finishes the Update in which it disables itself, so it still shows in this frame and
         // is gone from the next, when a appears.
         w.tb.SetEnabled(false);
         t.SetEnabled(true);
       },
       'a', {"b", "c"}, {"a", "c"}},
      {"object switched off ahead", nullptr, hide, 'c', {"a", "b"}, {"a", "b"}},
      {"object switched on ahead", hide, show, 'c', {"a", "b", "c"}, {"a", "b", "c"}},
      {"object switched on behind", hide, show, 'a', {"b", "c"}, {"a", "b", "c"}},
      {"destroyed ahead", nullptr, destroy, 'c', {"a", "b"}, {"a", "b"}},
      {"object destroyed ahead", nullptr, destroyObject, 'c', {"a", "b"}, {"a", "b"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Line w;
    // Runs one ordinary frame first, so the switches are made on components that have already
    // started.
    w.Frame();
    Ticker& target = k.target == 'a' ? w.ta : w.tc;
    if (k.before) {
      k.before(w, target);
      // Checks that the preparation worked: the target is off and the other two still update.
      EXPECT_EQ(w.Frame(), (k.target == 'a' ? Strings{"b", "c"} : Strings{"a", "b"}));
    }
    // Runs once, in the middle of the next frame's walk. The captured locals outlive both frames.
    w.tb.onUpdate = [&] { k.act(w, target); };
    // Enabling c from b adds c to this very frame, while enabling a gives only b and c now, and
    // all three in the next frame.
    EXPECT_EQ(w.Frame(), k.sameFrame);
    EXPECT_EQ(w.Frame(), k.nextFrame);
  }
}

TEST_F(UpdateWalk, TheUpdateOfAComponentThatSwitchesItsOwnObjectOffIsTheObjectsLast) {
  // A second ticker on b, after the first, shows what happens to the rest of an object that is
  // switched off halfway.
  Ticker& second = Add(b, "b2");
  Frame();
  tb.onUpdate = [&] { b.SetActive(false); };
  // The first ticker's Update completes, b2 is skipped because its object is now off, and the walk
  // goes on to c.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));
  b.SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "b2", "c"}));
  second.onUpdate = [&] { second.SetEnabled(false); };
  // Here only the component is switched off, after its Update has begun, so it still counts in
  // this frame.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "b2", "c"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(UpdateWalk, UpdatesKeepSceneOrderThroughReparentingAndSiblingMoves) {
  Frame();
  c.transform().SetAsFirstSibling();
  b.transform().SetParent(&c.transform());
  // The hierarchy is now c over b over a, the reverse of the order in which they were made, yet
  // the updates keep to a, b, c.
  a.transform().SetParent(&b.transform());
  Ticker& late = Add(a, "a2");  // a's second, though made last
  Frame();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "a2", "b", "c"}));
  // An object kept across loads moves, with its children, ahead of the active scene.
  GameObject& d = world->activeScene().CreateObject("d");
  Add(d, "d");
  // Moves c with b and a below it. Their order now follows the tree, parents first, and d comes
  // after them because it stays in the active scene.
  world->DontDestroyOnLoad(c);
  Frame();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "b", "a", "a2", "d"}));
  late.SetEnabled(false);
  // Switching it off and on must put it back behind a, not at the end of the walk.
  late.SetEnabled(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "b", "a", "a2", "d"})) << "re-enabled, it keeps its place";
}

TEST_F(UpdateWalk, OnlyEnabledComponentsThatHaveAnUpdateOnActiveObjectsAreWalked) {
  using Walk = std::vector<const Component*>;
  EXPECT_EQ(Walked(), (Walk{&ta, &tb, &tc})) << "no Transform, nothing without an Update";
  c.transform().SetParent(&a.transform());
  a.SetActive(false);
  EXPECT_EQ(Walked(), (Walk{&tb})) << "a parent switched off takes its children out";
  a.SetActive(true);
  // Destroy only marks the component. It stays in the walk until the frame ends, although the
  // table above shows that a destroyed component's Update no longer runs.
  world->Destroy(tb);
  EXPECT_EQ(Walked(), (Walk{&ta, &tb, &tc})) << "until the end of its frame";
  Frame();
  EXPECT_EQ(Walked(), (Walk{&ta, &tc}));

  // The last row makes a Still with plain make_unique, so its type is not examined. It is given
  // both the Update and the GUI step, although it overrides neither.
  struct Case {
    const char* what;
    uint8_t steps;
    uint8_t expected;
  } cases[] = {
      {"no steps of its own", FrameStepsOf<Still>(), 0},
      {"an Update", FrameStepsOf<Ticker>(), Component::kUpdateStep},
      {"an Update it keeps private", FrameStepsOf<Secretive>(), Component::kUpdateStep},
      {"made without MakeComponent", b.AddComponent(std::make_unique<Still>()).frameSteps(),
       Component::kUpdateStep | Component::kGuiStep},
  };
  for (const Case& k : cases) EXPECT_EQ(k.steps, k.expected) << k.what;
}

// The counterpart of the updates list for Start. The test clears it before each frame.
std::vector<std::string> starts;

class Starter : public Component {
 public:
  std::string label;
  std::function<void()> onStart;
  void Start() override {
    starts.push_back(label);
    if (auto act = std::exchange(onStart, nullptr)) act();
  }
};

// Start follows the same walk rule as Update: b's Start makes a change, and what lies ahead is
// reached in that frame.
TEST(StartWalk, WhatAStartMakesOrSwitchesStartsAtOnceAheadOfTheWalkAndNextFrameBehindIt) {
  using Strings = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(Scene&, GameObject& a, GameObject& c, Starter& later)> act;  // in b's Start
    Strings firstFrame, secondFrame;
  };
  // Setting the label after AddComponent is early enough, because Start runs in a frame's walk and
  // not while the component is added.
  const auto add = [](GameObject& obj, const std::string& label) { obj.AddComponent<Starter>().label = label; };
  // A component added to c starts in the same frame, because c is still ahead. A wholly new object
  // waits for the next frame, even though it comes last in the scene. One disabled before its turn
  // starts in neither frame.
  const Case cases[] = {
      {"an object made", [&](Scene& s, GameObject&, GameObject&, Starter&) { add(s.CreateObject("d"), "d"); },
       {"a", "b", "c"}, {"d"}},
      {"a component added ahead", [&](Scene&, GameObject&, GameObject& c, Starter&) { add(c, "c2"); },
       {"a", "b", "c", "c2"}, {}},
      {"a component added behind", [&](Scene&, GameObject& a, GameObject&, Starter&) { add(a, "a2"); },
       {"a", "b", "c"}, {"a2"}},
      {"a later one disabled", [](Scene&, GameObject&, GameObject&, Starter& later) { later.SetEnabled(false); },
       {"a", "b"}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::TestWorld world;
    Scene& scene = world->activeScene();
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& c = scene.CreateObject("c");
    add(a, "a");
    // b's starter is built by hand because the test needs it to attach the action.
    auto& middle = b.AddComponent<Starter>();
    middle.label = "b";
    add(c, "c");
    Starter& later = *c.GetComponent<Starter>();
    middle.onStart = [&] { k.act(scene, a, c, later); };
    starts.clear();
    world.Steps(1);
    EXPECT_EQ(starts, k.firstFrame);
    starts.clear();
    world.Steps(1);
    // An empty list also shows that those already started do not start again.
    EXPECT_EQ(starts, k.secondFrame);
  }
}

}  // namespace
}  // namespace engine
