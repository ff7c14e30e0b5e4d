// Level files that must not load: each gives one line naming the file, the object, the
// component type and the field, and leaves nothing of itself in the scene.
#include <gtest/gtest.h>

#include "engine/level/LevelLoader.h"
#include "tests/core/TestWorld.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

// Feeds LoadLevel a table of level texts with one fault each and checks the LevelError that comes
// back: its opening words, that it is a single line, and that the scene is empty one frame later.
// Level() wraps the part a row cares about in an otherwise valid level, while rows about the top
// level spell out their whole text. A separate test checks the moment right after the throw,
// before any frame has run, and that no component woke.
struct BadLevel {
  // Names the row in the test output through SCOPED_TRACE; it is not compared with anything.
  const char* fault;
  std::string text;
  std::string message;  // the start of the error
};

// Puts `objects`, the inside of the list, after the scene name. `more` goes before the list and
// has to end with its own comma, as in `"assets": [...], `. An empty `objects` gives a valid empty
// list, so a row can put its fault in the settings, assets or prefabs alone.
std::string Level(const std::string& objects, const std::string& more = "") {
  return R"({"scene": "Bad", )" + more + R"("objects": [)" + objects + "]}";
}

const BadLevel kBadLevels[] = {
    {"malformed JSON", "{\n  \"scene\": \"Bad\",\n  \"objects\": [}\n",
     "bad.json: malformed JSON: parse error at line 3, column 15"},
    {"not an object", "[1, 2]", "bad.json: a level is a JSON object"},
    {"no scene name", R"({"objects": []})", "bad.json: needs \"scene\""},
    {"unknown top-level key", R"({"scene": "Bad", "objets": []})", "bad.json: unknown top-level key \"objets\""},
    {"objects not a list", R"({"scene": "Bad", "objects": {}})", "bad.json: \"objects\" must be a list"},
    {"unknown object key", Level(R"({"id": "a", "postion": [0, 0, 0]})"),
     "bad.json: object \"a\": unknown object key \"postion\""},
    {"id with a dot", Level(R"({"id": "a.b"})"), "bad.json: object 0: id \"a.b\" cannot contain"},
    {"duplicate id", Level(R"({"id": "a"}, {"id": "a"})"), "bad.json: object \"a\": duplicate id"},
    {"unknown parent", Level(R"({"id": "a", "parent": "#zz"})"), "bad.json: object \"a\" parent: unknown parent \"#zz\""},
    {"parent cycle", Level(R"({"id": "a", "parent": "#b"}, {"id": "b", "parent": "a"})"),
     "bad.json: object \"a\" parent: parents form a cycle: a -> b -> a"},
    {"bad position", Level(R"({"id": "a", "position": [0, "up", 0]})"),
     "bad.json: object \"a\" position: expected [x, y, z]"},
    {"unknown type", Level(R"({"id": "a", "components": [{"type": "Nope"}]})"),
     "bad.json: object \"a\" Nope: unknown component type"},
    {"abstract type", Level(R"({"id": "a", "components": [{"type": "Transform"}]})"),
     "bad.json: object \"a\" Transform: cannot be added in a level"},
    {"unknown field", Level(R"({"id": "a", "components": [{"type": "Probe", "cuont": 1}]})"),
     "bad.json: object \"a\" Probe.cuont: unknown field (Probe has flag, count, "},
    {"wrong value type", Level(R"({"id": "a", "components": [{"type": "Probe", "count": "three"}]})"),
     "bad.json: object \"a\" Probe.count: expected a whole number, got \"three\""},
    {"wrong enum", Level(R"({"id": "a", "components": [{"type": "Probe", "mood": "angry"}]})"),
     "bad.json: object \"a\" Probe.mood: expected one of \"calm\" \"afraid\""},
    {"dangling reference", Level(R"({"id": "a", "components": [{"type": "Probe", "target": "#ghost"}]})"),
     "bad.json: object \"a\" Probe.target: dangling reference: no object with id \"ghost\""},
    {"reference to a missing component", Level(R"({"id": "a", "components": [{"type": "Probe", "partner": "#b"}]}, {"id": "b"})"),
     "bad.json: object \"a\" Probe.partner: object \"b\" has no Probe"},
    {"event to a missing operation",
     Level(R"({"id": "a", "components": [{"type": "Probe", "onUse": [{"target": "#a.Probe", "method": "Pong"}]}]})"),
     "bad.json: object \"a\" Probe.onUse: call 0: Probe has no operation \"Pong\""},
    {"required field unset", Level(R"({"id": "a", "components": [{"type": "Needy"}]})"),
     "bad.json: object \"a\" Needy.partner: is required but not set"},
    {"unknown asset", Level(R"({"id": "a", "components": [{"type": "Probe", "tone": "hum"}]})"),
     "bad.json: object \"a\" Probe.tone: no tone asset named \"hum\""},
    {"unknown asset kind", Level("", R"("assets": [{"kind": "spell", "name": "x"}], )"),
     "bad.json: asset spell \"x\": unknown asset kind \"spell\""},
    {"asset that does not fit", Level("", R"("assets": [{"kind": "tone", "name": "hum", "pitch": "high"}], )"),
     "bad.json: asset tone \"hum\": a tone needs a \"pitch\" number"},
    {"unknown prefab", Level(R"({"id": "p1", "prefab": "lamp"})"), "bad.json: object \"p1\": unknown prefab \"lamp\""},
    {"override of a missing child",
     Level(R"({"id": "p1", "prefab": "lamp", "overrides": {"wick/Probe.count": 2}})",
           R"("prefabs": {"lamp": {"components": [{"type": "Probe"}]}}, )"),
     "bad.json: object \"p1\" overrides: prefab \"lamp\" has no object \"wick\""},
    {"bad field in an unused prefab", Level("", R"("prefabs": {"lamp": {"components": [{"type": "Probe", "cuont": 1}]}}, )"),
     "bad.json: prefab \"lamp\" Probe.cuont: unknown field"},
    {"whole number beyond an int", Level(R"({"id": "a", "components": [{"type": "Probe", "count": 4294967297}]})"),
     "bad.json: object \"a\" Probe.count: 4294967297 does not fit an int (-2147483648..2147483647)"},
    {"number beyond a float", Level(R"({"id": "a", "components": [{"type": "Probe", "offset": [0, 1e308, 0]}]})"),
     "bad.json: object \"a\" Probe.offset: 1e308 does not fit a float"},
    {"position beyond a float", Level(R"({"id": "a", "position": [-1e308, 0, 0]})"),
     "bad.json: object \"a\" position: -1e308 does not fit a float"},
    {"finite poses that add up to infinity",
     Level(R"({"id": "a", "position": [3e38, 0, 0]}, {"id": "b", "parent": "#a", "position": [3e38, 0, 0]})"),
     "bad.json: object \"b\" position: its place in the world is not finite (inf, 0, 0)"},
    {"value outside its range", Level(R"({"id": "a", "components": [{"type": "Probe", "speed": 12}]})"),
     "bad.json: object \"a\" Probe.speed: 12 is outside 0..10"},
    {"huge value outside its range", Level(R"({"id": "a", "components": [{"type": "Probe", "speed": 1e308}]})"),
     "bad.json: object \"a\" Probe.speed: 1e308 is outside 0..10"},
    {"list shorter than its minimum",
     Level(R"({"id": "a", "components": [{"type": "Probe"}, {"type": "Waker"}, {"type": "Guarded", "stops": ["#a"]}]})"),
     "bad.json: object \"a\" Guarded.stops: needs at least two stops, has 1"},
    {"required sibling missing",
     Level(R"({"id": "a", "components": [{"type": "Waker"}, {"type": "Guarded", "stops": ["#a", "#a"]}]})"),
     "bad.json: object \"a\" Guarded.probe: needs a Probe on the same object"},
    {"needed companion missing",
     Level(R"({"id": "a", "components": [{"type": "Probe"}, {"type": "Guarded", "stops": ["#a", "#a"]}]})"),
     "bad.json: object \"a\" Guarded: needs a Waker on the same object"},
    {"negative agent radius", Level("", R"("settings": {"navigation": {"agentRadius": -1}}, )"),
     "bad.json: settings.navigation.agentRadius: -1 is outside 0..5"},
    {"zero cell size", Level("", R"("settings": {"navigation": {"cellSize": 0}}, )"),
     "bad.json: settings.navigation.cellSize: 0 is outside 0.01..1"},
    {"unknown navigation setting", Level("", R"("settings": {"navigation": {"agentRadus": 0.3}}, )"),
     "bad.json: settings.navigation.agentRadus: unknown setting"},
    {"gravity beyond reason", Level("", R"("settings": {"physics": {"gravity": [0, 1e308, 0]}}, )"),
     "bad.json: settings.physics.gravity: 1e308 is outside -1000..1000"},
    {"nesting too deep", Level(R"({"id": "a", "components": [{"type": "Probe", "count": )" + std::string(80, '[') +
                                   std::string(80, ']') + "}]}"),
     "bad.json: nested deeper than 64 levels"},
    {"control bytes in quoted text",
     Level(R"({"id": "a", "components": [{"type": "Probe", "target": "#gh\u001b[2Jost\u0000x"}]})"),
     "bad.json: object \"a\" Probe.target: dangling reference: no object with id \"gh\\x1b[2Jost\\x00x\""},
};

// The message is compared only up to the length of the expected text, so a row can stop before a
// long tail, such as the full list of Probe's fields.
TEST(BadLevel, EachFaultIsOneLineNamingWhereItIs) {
  for (const auto& bad : kBadLevels) {
    SCOPED_TRACE(bad.fault);
    // Each row gets a new world, so nothing left by one failed load can affect the next row.
    testing::TestWorld world;
    Scene& scene = world->activeScene();
    try {
      LoadLevel(scene, bad.text, "bad.json");
      // Reached only if the load did not throw. Without it, a level that loads by mistake could
      // pass this block unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const LevelError& e) {
      const std::string message = e.what();
      // If the message is shorter than expected, substr returns all of it and the comparison fails
      // with the real message shown.
      EXPECT_EQ(message.substr(0, bad.message.size()), bad.message) << message;
      // Messages quote text from the level, such as ids and values, so a line break in that text
      // must not split the error into two lines.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // Objects of a failed load may stay in the scene, marked for destruction, until a frame runs,
    // so the scene is checked for emptiness only after a step.
    world.Steps(1);
    EXPECT_TRUE(scene.objects().empty());
  }
}

TEST(BadLevel, AFailedLoadWakesNothingAndLeavesNoObjects) {
  // The log is shared by all Wakers and outlives a world, so entries from earlier tests are
  // cleared first.
  Waker::Log().clear();
  testing::TestWorld world;
  Scene& scene = world->activeScene();
  // Object "w" is valid and would write to the log on waking. The unknown parent of "x" makes the
  // whole load fail, so "w" must not wake either.
  EXPECT_THROW(LoadLevel(scene, Level(R"({"id": "w", "components": [{"type": "Waker"}]}, {"id": "x", "parent": "#y"})"),
                         "bad.json"),
               LevelError);
  // Before the next frame the scene may still list objects, but each one must already be marked
  // for destruction. An empty scene passes as well.
  for (const auto& obj : scene.objects()) EXPECT_TRUE(obj->pendingDestroy());
  world.Steps(1);
  EXPECT_TRUE(scene.objects().empty());
  // Checked after the step, so it also catches a Waker that wakes late, during the frame that
  // follows the failed load.
  EXPECT_TRUE(Waker::Log().empty());
}

}  // namespace
}  // namespace engine
