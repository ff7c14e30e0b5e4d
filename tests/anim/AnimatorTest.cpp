// The animator: states picked by parameters through the graph's transitions, triggers
// consumed by the transition they fire, state clips and their events, and the look-at pass.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/anim/AnimTest.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

using testing::Listener;

// Builds a small enemy graph over four clips and lets each test set parameters, step the world and
// read the current state. Listeners on the enemy and on a separate bell record the clip events,
// and the trace gives the order in which clips were started. The members initialise in declaration
// order, so the world must stay first: the assets and both objects are made from it. The look-at
// tests further down build their own worlds and need no graph.
struct AnimatorGraphs : ::testing::Test {
  testing::TestWorld world;
  testing::Assets assets{*world};
  GameObject& bell = Make("bell");
  Listener& bellListener = bell.AddComponent<Listener>();
  GameObject& enemy = Make("enemy");
  Listener& listener = enemy.AddComponent<Listener>();
  Animator& animator = enemy.AddComponent<Animator>();

  // The level id is what lets a reference such as "#bell.Listener" name this object.
  GameObject& Make(const std::string& id) {
    GameObject& obj = world->activeScene().CreateObject(id);
    obj.SetLevelId(id);
    return obj;
  }

  // The clips are read before the graph, because the graph's reader looks up each state's clip by
  // name and rejects one it cannot find.
  void SetUp() override {
    assets.Read<AnimationClip>("clip", {{"name", "Idle"}, {"length", 1}, {"loop", true}});
    assets.Read<AnimationClip>("clip", {{"name", "Walk"}, {"length", 1}, {"loop", true}});
    assets.Read<AnimationClip>("clip", {{"name", "Run"}, {"length", 1}, {"loop", true}});
    // With steps of 0.125 s this clip lasts four frames: "swing" is due on entry and "hit" at 0.25
    // s, in the second frame.
    assets.Read<AnimationClip>("clip", {
        {"name", "Strike"}, {"length", 0.5},
        {"events", {{{"time", 0}, {"method", "Mark"}, {"arg", "swing"}},
                    {{"time", 0.25}, {"method", "Mark"}, {"arg", "hit"}, {"target", "#bell.Listener"}}}},
    });
    animator.graph = assets.Read<AnimatorGraph>("animator", R"({
      "name": "Enemy",
      "parameters": [{"name": "Speed", "kind": "float"}, {"name": "Hidden", "kind": "bool"},
                     {"name": "Strike", "kind": "trigger"}],
      "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}, {"name": "Run", "clip": "Run"},
                 {"name": "Strike", "clip": "Strike"}, {"name": "Hide"}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "any", "to": "Strike", "conditions": [{"parameter": "Strike", "mode": "trigger"}]},
        {"from": "Strike", "to": "Idle", "exitTime": 1},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.1}]},
        {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 2}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.1}]},
        {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "less", "value": 2}]},
        {"from": "Idle", "to": "Hide", "conditions": [{"parameter": "Hidden", "mode": "if"}]},
        {"from": "Hide", "to": "Idle", "conditions": [{"parameter": "Hidden", "mode": "ifNot"}]}
      ]})"_json);
  }

  // Names the clips in the order they were started; a state without a clip leaves no entry.
  std::vector<std::string> TracedClips() const {
    std::vector<std::string> out;
    for (const auto& line : world.world->trace().Of("clip")) out.push_back(line["clip"]);
    return out;
  }
};

TEST_F(AnimatorGraphs, ATriggerFiresItsTransitionOnceAndIsConsumed) {
  EXPECT_EQ(animator.currentState(), "Idle");
  world.Steps(1, 0.125f);
  animator.SetTrigger("Strike");
  world.Steps(1, 0.125f);
  EXPECT_EQ(animator.currentState(), "Strike");
  EXPECT_FALSE(animator.IsTriggerSet("Strike"));

  // Set again mid-strike: "any" does not re-enter the current state, so it waits, set.
  animator.SetTrigger("Strike");
  // The entry frame already played 0.125 s, so three more steps bring the clip to 0.5 s. The exit
  // is taken only in the following frame.
  world.Steps(3, 0.125f);  // the strike clip has reached its end
  EXPECT_EQ(animator.currentState(), "Strike");
  EXPECT_TRUE(animator.IsTriggerSet("Strike"));
  world.Steps(1, 0.125f);  // its exit time has passed: back to idle
  EXPECT_EQ(animator.currentState(), "Idle");
  // Leaving Strike used up the previous frame's one transition, so the trigger can fire only now,
  // from Idle.
  world.Steps(1, 0.125f);  // the waiting trigger strikes once more
  EXPECT_EQ(animator.currentState(), "Strike");
  EXPECT_FALSE(animator.IsTriggerSet("Strike"));
  // More than enough: three frames finish the clip and a fourth returns to Idle, where no trigger
  // is left to fire.
  world.Steps(10, 0.125f);
  EXPECT_EQ(animator.currentState(), "Idle");

  EXPECT_EQ(TracedClips(), (std::vector<std::string>{"Idle", "Strike", "Idle", "Strike", "Idle"}));
  // Target-less events reach the animated object's components, targeted ones their target.
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[0].mark, "swing");
  ASSERT_EQ(bellListener.heard.size(), 2u);
  EXPECT_EQ(bellListener.heard[0].mark, "hit");
  // Frames count from 0: Idle plays in frame 0, Strike starts in frame 1, and 0.25 s is reached in
  // frame 2.
  EXPECT_EQ(bellListener.heard[0].frame, 2);
}

TEST_F(AnimatorGraphs, FloatAndBoolConditionsPickTheStateOneTransitionPerFrame) {
  world.Steps(1);
  // A speed of 3 passes both thresholds, 0.1 and 2, yet Walk still takes a frame of its own before
  // Run.
  animator.SetFloat("Speed", 3);
  world.Steps(1);
  EXPECT_EQ(animator.currentState(), "Walk");
  world.Steps(1);
  EXPECT_EQ(animator.currentState(), "Run");
  animator.SetFloat("Speed", 0);
  // Two frames, because Run has no direct way to Idle and must pass through Walk.
  world.Steps(2);
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.SetBool("Hidden", true);
  world.Steps(1);
  EXPECT_EQ(animator.currentState(), "Hide");
  animator.SetBool("Hidden", false);
  world.Steps(1);
  EXPECT_EQ(animator.currentState(), "Idle");
  // Hide has no clip, so its entry writes no clip line.
  EXPECT_EQ(TracedClips(), (std::vector<std::string>{"Idle", "Walk", "Run", "Walk", "Idle", "Idle"}));
}

TEST_F(AnimatorGraphs, AtTimeScaleZeroTheAnimatorHolds) {
  world.Steps(1);
  world->time().SetTimeScale(0);
  animator.SetTrigger("Strike");
  // Had the trigger fired, "swing" at time 0 would have been heard; the frames pass but the
  // trigger stays set for when time resumes.
  world.Steps(5);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(animator.IsTriggerSet("Strike"));
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(AnimatorGraphs, UnknownOrMismatchedParametersAreLoggedOncePerNameAndChangeNothing) {
  LogCapture log;
  animator.SetFloat("Rage", 1);
  animator.SetFloat("Rage", 2);
  animator.SetBool("Speed", true);
  animator.SetInteger("Hidden", 1);
  // Four bad calls give three errors: "Rage" is reported once for its two calls, then "Speed" and
  // "Hidden" once each.
  EXPECT_EQ(log.errors.size(), 3u);
  EXPECT_NE(log.errors[1].find("\"Speed\" is a float parameter, not a bool parameter"), std::string::npos)
      << log.errors[1];
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  EXPECT_FALSE(animator.GetBool("Hidden"));
}

// Turns the animator's head in the look-at pass, as the game's look-at component does.
class Looker : public Component {
 public:
  float weight = 1, clamp = 0;
  Vec3 target{0};
  // Weights and positions count only when set during this call, so they are set again in every
  // pass.
  void OnAnimatorIK(int) override {
    Animator* animator = GetComponent<Animator>();
    animator->SetLookAtWeight(weight, 0, 1, 0, clamp);
    animator->SetLookAtPosition(target);
  }
};

// Targets sit at the head's height, so only the yaw changes. {5, 1.6, -5} lies behind to the right
// at 135 degrees: clamp 1 stops the turn at 90, while clamp 0.5 lets it go all the way.
TEST(LookAt, TheHeadTurnsTowardsTheTargetByTheWeightWithinTheClamp) {
  struct Case {
    const char* what;
    float weight, clamp;
    Vec3 target;
    float yaw;  // of the head's forward, degrees towards +x
  } cases[] = {
      {"full weight", 1, 0, {5, 1.6f, 0}, 90},
      {"half weight", 0.5f, 0, {5, 1.6f, 0}, 45},
      {"clamp 1 allows a quarter turn", 1, 1, {5, 1.6f, -5}, 90},
      {"clamp 0.5 allows any turn", 1, 0.5f, {5, 1.6f, -5}, 135},
      {"no weight", 0, 0, {5, 1.6f, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestWorld world;
    GameObject& enemy = world->activeScene().CreateObject("enemy");
    GameObject& body = world->activeScene().CreateObject("Body", &enemy.transform());
    GameObject& head = world->activeScene().CreateObject("Head", &body.transform());
    // Raises the head to 1.6, the height of the targets, with its forward along +z.
    head.transform().SetLocalPosition({0, 1.6f, 0});
    auto& animator = enemy.AddComponent<Animator>();
    animator.headPath = "Body/Head";
    auto& looker = enemy.AddComponent<Looker>();
    looker.weight = c.weight;
    looker.clamp = c.clamp;
    looker.target = c.target;
    // If passes added up, half weight would reach 45, then 67.5, then 78.75 degrees; it must stay
    // at 45.
    world.Steps(3);  // each pass starts again from the animated rotation
    const Vec3 forward = head.transform().forward();
    // Taking x before z makes 0 degrees straight ahead along +z and 90 degrees along +x.
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * kRad2Deg, c.yaw, 0.01f);
    EXPECT_EQ(animator.lastLookAt().weight, c.weight);
    EXPECT_EQ(animator.lastLookAt().position, c.target);
    EXPECT_EQ(animator.lastLookAt().headTurned, c.weight > 0);

    // With nobody setting a weight, a single frame must bring the head back to straight ahead.
    looker.SetEnabled(false);
    world.Steps(1);
    EXPECT_NEAR(AngleBetween(head.transform().forward(), axis::Forward), 0, 0.01f);
    EXPECT_FALSE(animator.lastLookAt().headTurned);
  }
}

TEST(LookAt, WeightsSetOutsideThePassAreLoggedAndIgnored) {
  testing::TestWorld world;
  LogCapture log;
  auto& animator = world->activeScene().CreateObject("enemy").AddComponent<Animator>();
  // Called between frames, outside the look-at pass: it logs one error, and the weight is still 0
  // after the next step.
  animator.SetLookAtWeight(1);
  world.Steps(1);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(animator.lastLookAt().weight, 0);
}

}  // namespace
}  // namespace engine
