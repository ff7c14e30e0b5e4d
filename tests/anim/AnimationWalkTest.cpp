// Which animated components the animation phase moves on when a clip event of that same
// phase switches one on or off: at once when it comes later in scene order, from the next
// frame when its turn has already passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/anim/AnimTest.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {

std::vector<std::string> ticks;

// Runs whatever the test gives it when a clip event calls "Act"; "Tick" notes its object.
class Switch : public Component {
 public:
  std::function<void()> act;
  void Act() {
    if (act) act();
  }
  void Tick() { ticks.push_back(gameObject().name()); }
};

CRYPT_REGISTER_TYPE(Switch) {
  t.Method("Act", &Switch::Act);
  t.Method("Tick", &Switch::Tick);
}

namespace {

struct AnimationWalk {
  TestWorld world;
  Assets assets{*world};
  GameObject& behind = world->activeScene().CreateObject("behind");
  GameObject& actor = world->activeScene().CreateObject("actor");
  GameObject& ahead = world->activeScene().CreateObject("ahead");
  AnimationPlayer& behindPlayer = Ticking(behind);
  AnimationPlayer& actorPlayer = actor.AddComponent<AnimationPlayer>();
  Switch& actorSwitch = actor.AddComponent<Switch>();
  AnimationPlayer& aheadPlayer = Ticking(ahead);

  AnimationWalk() {
    actorPlayer.playAutomatically = false;
    actorPlayer.clips.push_back(assets.Read<AnimationClip>("clip", {
        {"name", "Act"}, {"length", 1}, {"events", {{{"time", 0}, {"method", "Act"}}}},
    }));
    world.Steps(1, 0.25f);
  }
  // A player that ticks once in every frame of a quarter second it advances.
  AnimationPlayer& Ticking(GameObject& obj) {
    obj.AddComponent<Switch>();
    auto& player = obj.AddComponent<AnimationPlayer>();
    player.clips.push_back(assets.Read<AnimationClip>("clip", {
        {"name", "Tick"}, {"length", 0.25}, {"loop", true}, {"events", {{{"time", 0.125}, {"method", "Tick"}}}},
    }));
    return player;
  }
  // Whether the object's player advanced in the next frame.
  bool Advances(const std::string& name) {
    ticks.clear();
    world.Steps(1, 0.25f);
    return std::count(ticks.begin(), ticks.end(), name) == 1;
  }
};

TEST(AnimationWalk, AClipEventSwitchingAnotherPlayerCountsAtOnceAheadAndNextFrameBehind) {
  struct Case {
    const char* what;
    bool targetAhead;
    std::function<void(AnimationWalk&, AnimationPlayer&)> before, act;
    bool sameFrame, nextFrame;
  };
  const auto off = [](AnimationWalk&, AnimationPlayer& p) { p.SetEnabled(false); };
  const auto on = [](AnimationWalk&, AnimationPlayer& p) { p.SetEnabled(true); };
  const auto hide = [](AnimationWalk&, AnimationPlayer& p) { p.gameObject().SetActive(false); };
  const auto destroy = [](AnimationWalk& w, AnimationPlayer& p) { w.world->Destroy(p); };
  const auto destroyObject = [](AnimationWalk& w, AnimationPlayer& p) { w.world->Destroy(p.gameObject()); };
  const Case cases[] = {
      {"disabled ahead", true, nullptr, off, false, false},
      {"disabled behind", false, nullptr, off, true, false},
      {"enabled ahead", true, off, on, true, true},
      {"enabled behind", false, off, on, false, true},
      {"object switched off ahead", true, nullptr, hide, false, false},
      {"destroyed ahead: still moves in its last frame", true, nullptr, destroy, true, false},
      {"object destroyed ahead", true, nullptr, destroyObject, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationWalk w;
    AnimationPlayer& target = c.targetAhead ? w.aheadPlayer : w.behindPlayer;
    const std::string name = target.gameObject().name();
    if (c.before) c.before(w, target);
    w.actorSwitch.act = [&] { c.act(w, target); };
    w.actorPlayer.Play("Act");
    EXPECT_EQ(w.Advances(name), c.sameFrame);
    w.actorSwitch.act = nullptr;
    EXPECT_EQ(w.Advances(name), c.nextFrame);
  }
}

TEST(AnimationWalk, APlayerMadeByAClipEventStartsInTheNextFrame) {
  AnimationWalk w;
  w.actorSwitch.act = [&] { w.Ticking(w.world->activeScene().CreateObject("made")).Play("Tick"); };
  w.actorPlayer.Play("Act");
  EXPECT_FALSE(w.Advances("made"));
  w.actorSwitch.act = nullptr;
  EXPECT_TRUE(w.Advances("made"));
}

}  // namespace
}  // namespace engine::testing
