// Clip and animator definitions that do not fit are FieldErrors that say where and what was
// expected.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorGraph.h"
#include "tests/anim/AnimTest.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// Feeds JSON definitions through the readers registered for clips and animators, by way of the
// shared Assets context. The first test walks a table of faulty definitions and checks the text of
// the error each one raises; the second reads a sound graph and checks the values it ends up with.
// Clips have to be read before a graph that names them, since the context finds only what it has
// already read.
TEST(AnimationAssets, BadDefinitionsSayWhatWasExpected) {
  testing::TestWorld world;
  testing::Assets assets(*world);
  assets.Read<AnimationClip>("clip", {{"name", "Idle"}, {"length", 1}});
  // Each row has a single fault, so that the expected message can come from nothing else. The
  // message starts with the path to the fault, with indexes from 0: "tracks[0].keys[1].t" is the
  // second key of the first track, whose time 0.5 follows a key at 1.
  struct Case {
    const char* kind;
    const char* definition;
    const char* message;
  } cases[] = {
      {"clip", R"({"name": "a"})", "missing \"length\""},
      {"clip", R"({"length": "long"})", "length: expected a number, got \"long\""},
      {"clip", R"({"length": 0})", "length: expected a length above 0"},
      {"clip", R"({"length": 1, "lenght": 1})", "unknown key \"lenght\""},
      {"clip", R"({"length": 1, "tracks": {}})", "tracks: expected a list"},
      {"clip", R"({"length": 1, "tracks": [{"property": "position", "keys": []}]})",
       "tracks[0].property: expected one of \"localPosition\", \"localRotation\", \"localScale\", \"active\""},
      {"clip", R"({"length": 1, "tracks": [{"property": "localScale"}]})", "tracks[0]: missing \"keys\""},
      {"clip", R"({"length": 1, "tracks": [{"property": "localPosition", "keys": [{"t": 0, "v": [1, 2]}]}]})",
       "tracks[0].keys[0].v: expected [x, y, z], got [1,2]"},
      {"clip", R"({"length": 1, "tracks": [{"property": "active", "keys": [{"t": 0, "v": 1}]}]})",
       "tracks[0].keys[0].v: expected true or false"},
      {"clip", R"({"length": 1, "tracks": [{"property": "active",
                                             "keys": [{"t": 1, "v": true}, {"t": 0.5, "v": false}]}]})",
       "tracks[0].keys[1].t: keys must be in time order"},
      {"clip", R"({"length": 1, "events": [{"time": 0.5}]})", "events[0]: missing \"method\""},
      {"clip", R"({"length": 1, "events": [{"time": 2, "method": "Mark"}]})",
       "events[0].time: expected a time within the clip's length 0..1.0, got 2.0"},
      {"clip", R"({"length": 1, "events": [{"time": 0, "method": "Mark", "target": "bell"}]})",
       "events[0].target: expected a reference \"#id.Type\""},
      {"animator", R"({"name": "g"})", "missing \"states\""},
      {"animator", R"({"states": [{"name": "Idle", "clip": "Nope"}]})", "states[0].clip: no clip asset named \"Nope\""},
      {"animator", R"({"states": [{"name": "Idle", "speed": -1}]})", "states[0].speed: expected a speed of 0 or more"},
      {"animator", R"({"states": [{"name": "Idle"}], "defaultState": "Walk"})", "defaultState: no state \"Walk\""},
      {"animator", R"({"parameters": [{"name": "Open", "kind": "boolean"}], "states": [{"name": "Idle"}]})",
       "parameters[0].kind: expected one of \"float\", \"bool\", \"int\", \"trigger\""},
      {"animator", R"({"parameters": [{"name": "N", "kind": "int", "default": 0.5}], "states": [{"name": "Idle"}]})",
       "parameters[0].default: expected a whole number"},
      {"animator", R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]})",
       "transitions[0].to: no state \"Run\""},
      {"animator", R"({"states": [{"name": "Idle"}], "transitions": [{"from": "any", "to": "Idle"}]})",
       "transitions[0]: a transition needs conditions or an exit time"},
      {"animator", R"({"parameters": [{"name": "Open", "kind": "bool"}], "states": [{"name": "Idle"}],
                       "transitions": [{"from": "any", "to": "Idle",
                                        "conditions": [{"parameter": "Open", "mode": "greater", "value": 1}]}]})",
       "transitions[0].conditions[0].mode: \"greater\" cannot test \"Open\", a bool parameter"},
      {"animator", R"({"parameters": [{"name": "Speed", "kind": "float"}], "states": [{"name": "Idle"}],
                       "transitions": [{"from": "any", "to": "Idle",
                                        "conditions": [{"parameter": "Speed", "mode": "less"}]}]})",
       "transitions[0].conditions[0]: missing \"value\""},
  };
  for (const auto& c : cases) {
    try {
      // A faulty definition throws before the context stores it, so no row leaves an asset behind
      // for the next.
      assets.Read<Asset>(c.kind, nlohmann::json::parse(c.definition));
      // Reached only when the reader threw nothing. The failure is not fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << c.kind << " accepted " << c.definition;
    } catch (const FieldError& e) {
      // Looks for the message anywhere in the error text, so words around it do not matter. Any
      // other kind of exception, such as a JSON syntax error in the table, is not caught here and
      // ends the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AnimationAssets, AGraphReadsItsDefaultsAndClipSettings) {
  testing::TestWorld world;
  testing::Assets assets(*world);
  // This clip loops, while the Walk state below sets "loop" to false; the two differ on purpose so
  // the test can tell which one wins. It must be read first, or the state's clip would not be
  // found.
  assets.Read<AnimationClip>("clip", {{"kind", "clip"}, {"name", "Walk"}, {"length", 1}, {"loop", true}});
  const auto graph = assets.Read<AnimatorGraph>("animator", R"({
    "kind": "animator", "name": "Enemy",
    "parameters": [{"name": "Range", "kind": "int", "default": 3}, {"name": "Alert", "kind": "bool", "default": true}],
    "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk", "speed": 1.5, "loop": false}],
    "defaultState": "Walk",
    "transitions": [{"from": "Walk", "to": "Idle",
                     "conditions": [{"parameter": "Range", "mode": "equals", "value": 0}]}]
  })"_json);
  // Read casts to the requested type and gives null when the asset is of another one, so this must
  // hold before the graph is used.
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->name, "Enemy");
  EXPECT_EQ(graph->parameters[0].defaultValue, 3);
  // Defaults are kept as numbers whatever the parameter's kind, so a bool's true reads back as 1.
  EXPECT_EQ(graph->parameters[1].defaultValue, 1);
  // The default state is held as an index into the states, not as a name: Walk is the second, so
  // 1.
  EXPECT_EQ(graph->defaultState, 1);
  EXPECT_EQ(graph->states[1].speed, 1.5f);
  // The state's own setting wins over the clip's.
  EXPECT_FALSE(graph->states[1].Loops());
  // The transition gives conditions but no "exitTime", so it does not wait for the clip.
  EXPECT_FALSE(graph->transitions[0].hasExitTime);
}

}  // namespace
}  // namespace engine
