// The engine-called steps: when Awake, OnEnable, Start, Update, OnDisable and OnDestroy run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// One log for all the recorders, kept outside them so that the entries of a destroyed component
// can still be read.
std::vector<std::string> calls;

// Each engine-called step appends "label.Step", so one list shows the order both within a
// component and between objects.
class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override {
    calls.push_back(label + ".Update");
    if (startSequenceInUpdate) {
      startSequenceInUpdate = false;
      StartSequence(Tick());
    }
  }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }

  Sequence Tick() {
    calls.push_back(label + ".seq-begin");
    co_await NextFrame{};
    calls.push_back(label + ".seq-resumed");
  }
  bool startSequenceInUpdate = false;
};

// The label is set only after AddComponent returns. On an active object outside a load Awake has
// already run by then, and is logged under the default "r". Tests that compare Awake entries add
// the recorder while the scene loads or the object is inactive, or use "r" itself.
Recorder& AddRecorder(GameObject& obj, const std::string& label) {
  auto& r = obj.AddComponent<Recorder>();
  r.label = label;
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  // The log is global and would otherwise carry entries over from the test before.
  void SetUp() override { calls.clear(); }
  testing::TestWorld world;
};

TEST_F(Lifecycle, LoadedObjectsWakeInSceneOrderAndStartBeforeTheFirstUpdate) {
  Scene& scene = world->activeScene();
  scene.BeginLoad();
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  AddRecorder(a, "a");
  AddRecorder(b, "b");
  EXPECT_TRUE(calls.empty()) << "nothing wakes while the scene loads";
  scene.EndLoad();
  // Each object gets Awake and OnEnable together before the next object wakes. There is no round
  // of Awakes followed by a round of OnEnables.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  calls.clear();
  world.Steps(2);
  // Both Starts come before either Update, and the second frame adds no further Start.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndSleepWhenSwitchedOff) {
  GameObject& parent = world->activeScene().CreateObject("parent");
  parent.SetActive(false);
  // The child's own switch stays on. It is inactive only through its parent, which is why
  // activeInHierarchy is false below.
  GameObject& child = world->activeScene().CreateObject("child", &parent.transform());
  AddRecorder(child, "c");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake runs only once";
}

TEST_F(Lifecycle, DisabledComponentIsNotUpdatedAndStartsOnceEnabled) {
  GameObject& obj = world->activeScene().CreateObject("obj");
  Recorder& r = AddRecorder(obj, "r");
  r.SetEnabled(false);
  // Drops the entries from adding and disabling the recorder. Awake has run by now, so it must not
  // appear again in the list below.
  calls.clear();
  world.Steps(1);
  EXPECT_TRUE(calls.empty());
  r.SetEnabled(true);
  world.Steps(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesRefs) {
  GameObject& obj = world->activeScene().CreateObject("doomed");
  GameObject& child = world->activeScene().CreateObject("child", &obj.transform());
  Ref<GameObject> ref(obj);
  Ref<Recorder> childRef(AddRecorder(child, "c"));
  // One frame first, so that Start is out of the way and the list below holds only what
  // destruction causes.
  world.Steps(1);
  calls.clear();

  world->Destroy(obj);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  world.Steps(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // The child is never passed to Destroy, yet it gets OnDisable and then OnDestroy. Its Update is
  // missing although a whole frame ran after the call.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"})) << "an object being destroyed is not updated";
}

TEST_F(Lifecycle, ObjectsKeptAcrossSceneLoadsSurviveTheSwitch) {
  // Both scenes build an object named "fresh". The reference taken in the first scene must still
  // become empty, although the second has an object of the same name.
  auto build = [](Scene& scene) { AddRecorder(scene.CreateObject("fresh"), "fresh"); };
  world->scenes().SetBuildList({{"First", build}, {"Second", build}});
  ASSERT_TRUE(world->scenes().LoadNow(0));
  GameObject& kept = world->activeScene().CreateObject("kept");
  world->DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> fresh(world->activeScene().FindByName("fresh"));

  // LoadScene only asks for the switch and returns whether the name is in the build list. The step
  // that follows carries it out.
  ASSERT_TRUE(world->scenes().LoadScene("Second"));
  world.Steps(1);
  EXPECT_EQ(world->scenes().activeSceneName(), "Second") << "the switch happens at the end of the frame";
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(fresh);
  EXPECT_FALSE(world->scenes().LoadScene("Nowhere"));
  EXPECT_EQ(world->trace().Of("scene").back()["name"], "Second");
}

TEST_F(Lifecycle, AsyncLoadReportsProgressAndFinishes) {
  // A scene may have no build function.
  world->scenes().SetBuildList({{"Menu", nullptr}, {"Level", nullptr}});
  world->scenes().SetAsyncFrames(4);
  auto op = world->scenes().LoadSceneAsync("Level");
  // Starts below any progress, so the first comparison passes even at 0.
  float last = -1;
  int frames = 0;
  // The limit of 10 frames makes a load that never finishes fail the count below instead of
  // hanging the test.
  while (!op->isDone && frames < 10) {
    EXPECT_GE(op->progress, last);
    last = op->progress;
    world.Steps(1);
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Level");
}

}  // namespace
}  // namespace engine
