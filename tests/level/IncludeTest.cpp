// Shared files of prefabs and assets that levels include: what they supply, how they nest,
// and every way an include can be wrong, each naming the file at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "tests/core/TestWorld.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// A levels folder of its own for each case: `files` by path inside it, the level as
// "level.json". "{dir}" in any text stands for the folder.
struct LevelsFolder {
  fs::path dir = testing::TempDir("crypt-include");
  // Parent folders are made before each file is opened, since an ofstream does not create them and
  // would fail without a sound. The stream is a temporary, closed at the end of its statement, so
  // every text is on disk before a loader reads it.
  explicit LevelsFolder(const Files& files) {
    for (const auto& [path, text] : files) {
      fs::create_directories((dir / path).parent_path());
      std::ofstream(dir / path) << text;
    }
  }
  // remove_all deletes a symbolic link itself and does not follow it, so a case that links to a
  // second folder leaves that folder for its own destructor.
  ~LevelsFolder() { fs::remove_all(dir); }
  // Works on its own copy of the text, and only on what is passed in: the constructor writes file
  // texts unchanged. The cases use it for expected messages, whose folder is not known until the
  // LevelsFolder exists.
  std::string Fill(std::string text) const {
    // Searches from the start again after each replacement, 5 being the length of "{dir}". It ends
    // because each round removes one marker, which holds as long as the folder's own path does not
    // contain "{dir}".
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir.string());
    return text;
  }
};

// The prefab uses the tone declared beside it, so a level that places a lamp needs both halves of
// the file. The "bulb" child has no components; the cases look it up by id to see that a prefab's
// children arrive too.
const char* kLamp = R"({"assets": [{"kind": "tone", "name": "hum", "pitch": 220}],
  "prefabs": {"lamp": {"components": [{"type": "Probe", "tone": "hum"}], "children": [{"id": "bulb"}]}}})";

// The level declares neither "lamp" nor "hum". The lamp reaches the tone through its prefab and
// the radio names it directly, so both ways of using an included asset are covered.
TEST(LevelInclude, ASharedFileSuppliesPrefabsAndAssets) {
  const LevelsFolder folder({
      {"prefabs/lamp.json", kLamp},
      {"level.json", R"({"scene": "S", "include": ["prefabs/lamp.json"], "objects": [
         {"id": "lamp1", "prefab": "lamp", "overrides": {"Probe.count": 2}},
         {"id": "radio", "components": [{"type": "Probe", "tone": "hum", "partner": "#lamp1.Probe"}]}]})"},
  });
  testing::TestWorld world;
  LoadLevelFile(world->activeScene(), folder.dir / "level.json");
  const Probe& lamp = *world->activeScene().FindByLevelId("lamp1")->GetComponent<Probe>();
  const Probe& radio = *world->activeScene().FindByLevelId("radio")->GetComponent<Probe>();
  // Checked first, and fatally, because two empty tones would also compare equal and let the next
  // check pass.
  ASSERT_TRUE(lamp.tone);
  EXPECT_EQ(lamp.tone, radio.tone);
  // The override is written in the level but lands on a component that the included prefab
  // supplies.
  EXPECT_EQ(lamp.count, 2);
  EXPECT_NE(world->activeScene().FindByLevelId("lamp1/bulb"), nullptr);
}

// The level reaches lamp.json twice, through room.json and by the spelling "prefabs/./lamp.json".
// A second read would define the prefab "lamp" and the tone "hum" again, so a load without an
// error already shows that both spellings count as one file.
TEST(LevelInclude, IncludesNestAndAFileIncludedTwiceIsReadOnce) {
  // The level includes both; the room names the lamp's asset, so the lamp is read first.
  const LevelsFolder folder({
      {"prefabs/lamp.json", kLamp},
      {"prefabs/room.json", R"({"include": ["prefabs/lamp.json"], "prefabs": {"room": {
         "components": [{"type": "Probe", "tone": "hum"}], "children": [{"id": "corner", "components": [{"type": "Probe"}]}]}}})"},
      {"level.json", R"({"scene": "S", "include": ["prefabs/room.json", "prefabs/./lamp.json"], "objects": [
         {"id": "room1", "prefab": "room"}, {"id": "lamp1", "prefab": "lamp", "parent": "#room1"}]})"},
  });
  testing::TestWorld world;
  LoadLevelFile(world->activeScene(), folder.dir / "level.json");
  const Scene& scene = world->activeScene();
  ASSERT_NE(scene.FindByLevelId("room1/corner"), nullptr);
  // Compares addresses: the lamp's parent must be the very transform of the room placed from the
  // other shared file.
  EXPECT_EQ(scene.FindByLevelId("lamp1")->transform().parent(), &scene.FindByLevelId("room1")->transform());
  EXPECT_TRUE(scene.FindByLevelId("room1")->GetComponent<Probe>()->tone);
}

// One row of the table below: `fault` labels the row in a failure, `files` becomes its folder, and
// `message` may hold "{dir}".
struct BadInclude {
  const char* fault;
  Files files;
  // Being only a start, it can stop before text that comes from elsewhere, as the malformed JSON
  // row stops at "parse error", ahead of the parser's details.
  std::string message;  // the start of the error
};

// `include` is raw JSON, not a path, so a row can pass a value of the wrong type: "[3]" gives
// {"scene": "S", "include": [3], "objects": []}. `more` is pasted in behind it and has to start
// with its own comma.
std::string IncludeLevel(const std::string& include, const std::string& more = "") {
  return R"({"scene": "S", "include": )" + include + more + R"(, "objects": []})";
}

// A level that includes a chain of `files` shared files, each including the next.
Files Chain(int files) {
  // Chain(3) gives level.json -> 0 -> 1 -> 2, where 2.json is "{}" and ends the chain. `files`
  // must be at least 1: with 0 the level would still include chain/0.json, which nobody writes.
  Files out{{"level.json", IncludeLevel(R"(["chain/0.json"])")}};
  for (int i = 0; i < files; ++i)
    out["chain/" + std::to_string(i) + ".json"] =
        i + 1 < files ? R"({"include": ["chain/)" + std::to_string(i + 1) + R"(.json"]})" : "{}";
  return out;
}

// A message starts with the file to be corrected. A bad path is reported in the file that wrote
// the include, bad content in the shared file itself, and malformed JSON names both. For a
// duplicate, the file read later comes first and the earlier one follows: the level counts as
// later than its includes, and hum.json as later than lamp.json. Chain(17) holds 0.json to
// 16.json, so the seventeenth file is the one refused, in 15.json, which includes it.
const BadInclude kBadIncludes[] = {
    {"not a list", {{"level.json", IncludeLevel(R"("prefabs/lamp.json")")}},
     "{dir}/level.json: \"include\" must be a list"},
    {"an entry that is not a path", {{"level.json", IncludeLevel("[3]")}},
     "{dir}/level.json: include 0: an include is the path of a file in the levels folder, got 3"},
    {"an empty path", {{"level.json", IncludeLevel(R"([""])")}}, "{dir}/level.json: include \"\": an include cannot be an empty path"},
    {"an absolute path", {{"level.json", IncludeLevel(R"(["/etc/passwd"])")}},
     "{dir}/level.json: include \"/etc/passwd\": the path must be relative to the levels folder"},
    {"a parent folder", {{"level.json", IncludeLevel(R"(["../lamp.json"])")}},
     "{dir}/level.json: include \"../lamp.json\": the path cannot leave the levels folder ('..')"},
    {"a parent folder further in", {{"level.json", IncludeLevel(R"(["prefabs/../../lamp.json"])")}},
     "{dir}/level.json: include \"prefabs/../../lamp.json\": the path cannot leave the levels folder ('..')"},
    {"a back slash", {{"level.json", IncludeLevel(R"(["prefabs\\lamp.json"])")}},
     "{dir}/level.json: include \"prefabs\\lamp.json\": write the path with '/' between folders"},
    {"a missing file", {{"level.json", IncludeLevel(R"(["prefabs/none.json"])")}},
     "{dir}/level.json: include \"prefabs/none.json\": {dir}/prefabs/none.json cannot be read"},
    {"a folder", {{"prefabs/x.json", "{}"}, {"level.json", IncludeLevel(R"(["prefabs"])")}},
     "{dir}/level.json: include \"prefabs\": {dir}/prefabs cannot be read"},
    {"malformed JSON", {{"prefabs/lamp.json", "{\"prefabs\": {"}, {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])")}},
     "{dir}/level.json: include \"prefabs/lamp.json\": {dir}/prefabs/lamp.json: malformed JSON: parse error"},
    {"not an object", {{"prefabs/lamp.json", "[]"}, {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])")}},
     "{dir}/prefabs/lamp.json: a shared file is {\"prefabs\": ..., \"assets\": [...]}, got []"},
    {"a shared file with objects",
     {{"prefabs/lamp.json", R"({"objects": []})"}, {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])")}},
     "{dir}/prefabs/lamp.json: unknown shared-file key \"objects\" (expected include, assets, prefabs)"},
    {"a file that includes itself",
     {{"prefabs/a.json", R"({"include": ["prefabs/a.json"]})"}, {"level.json", IncludeLevel(R"(["prefabs/a.json"])")}},
     "{dir}/prefabs/a.json: include \"prefabs/a.json\": includes form a cycle: prefabs/a.json -> prefabs/a.json"},
    {"a cycle of two",
     {{"prefabs/a.json", R"({"include": ["prefabs/b.json"]})"},
      {"prefabs/b.json", R"({"include": ["prefabs/./a.json"]})"},
      {"level.json", IncludeLevel(R"(["prefabs/a.json"])")}},
     "{dir}/prefabs/b.json: include \"prefabs/./a.json\": includes form a cycle: prefabs/a.json -> prefabs/b.json -> "
     "prefabs/a.json"},
    {"includes nested too deep", Chain(17),
     "{dir}/chain/15.json: include \"chain/16.json\": includes nest deeper than 16 files"},
    {"a prefab the level defines again",
     {{"prefabs/lamp.json", kLamp},
      {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])", R"(, "prefabs": {"lamp": {}})")}},
     "{dir}/level.json: prefab \"lamp\": defined in {dir}/prefabs/lamp.json too"},
    {"an asset two includes declare",
     {{"prefabs/lamp.json", kLamp},
      {"prefabs/hum.json", R"({"assets": [{"kind": "tone", "name": "hum", "pitch": 110}]})"},
      {"level.json", IncludeLevel(R"(["prefabs/lamp.json", "prefabs/hum.json"])")}},
     "{dir}/prefabs/hum.json: asset tone \"hum\": declared in {dir}/prefabs/lamp.json too"},
    {"a level that includes itself", {{"level.json", IncludeLevel(R"(["level.json"])")}},
     "{dir}/level.json: include \"level.json\": includes form a cycle: level.json -> level.json"},
    {"a shared file that includes the level back",
     {{"prefabs/b.json", R"({"include": ["level.json"]})"}, {"level.json", IncludeLevel(R"(["prefabs/b.json"])")}},
     "{dir}/prefabs/b.json: include \"level.json\": includes form a cycle: level.json -> prefabs/b.json -> level.json"},
    {"an asset the level declares again",
     {{"prefabs/lamp.json", kLamp},
      {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])", R"(, "assets": [{"kind": "tone", "name": "hum", "pitch": 1}])")}},
     "{dir}/level.json: asset tone \"hum\": declared in {dir}/prefabs/lamp.json too"},
    {"an unknown field in a shared prefab",
     {{"prefabs/lamp.json", R"({"prefabs": {"lamp": {"children": [{"id": "bulb", "components": [{"type": "Probe", "cuont": 1}]}]}}})"},
      {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])")}},
     "{dir}/prefabs/lamp.json: prefab \"lamp\" object \"bulb\" Probe.cuont: unknown field"},
    {"a shared asset its reader refuses, two includes down",
     {{"prefabs/lamp.json", R"({"include": ["sounds/hum.json"]})"},
      {"sounds/hum.json", R"({"assets": [{"kind": "tone", "name": "hum"}]})"},
      {"level.json", IncludeLevel(R"(["prefabs/lamp.json"])")}},
     "{dir}/sounds/hum.json: asset tone \"hum\": a tone needs a \"pitch\" number"},
};

// Only a LevelError is caught, so any other exception type fails the test as well.
TEST(LevelInclude, EachFaultNamesTheFileItLiesIn) {
  for (const auto& bad : kBadIncludes) {
    SCOPED_TRACE(bad.fault);
    // A new folder and world for each row, so files or objects of one fault cannot influence the
    // next.
    const LevelsFolder folder(bad.files);
    const std::string expected = folder.Fill(bad.message);
    testing::TestWorld world;
    Scene& scene = world->activeScene();
    try {
      LoadLevelFile(scene, folder.dir / "level.json");
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "loaded";
    } catch (const LevelError& e) {
      const std::string message = e.what();
      // substr takes at most the expected length, so a shorter message simply compares unequal.
      // The full message is printed on failure, as the compared part may hide the cause.
      EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
    }
    // The world must still be able to run a frame after a refused load, with nothing left in its
    // scene.
    world.Steps(1);
    EXPECT_TRUE(scene.objects().empty());
  }
}

// The other side of the limit that the Chain(17) row crosses: Chain(16) ends at 15.json. The count
// covers the shared files, not the level above them.
TEST(LevelInclude, IncludesNestSixteenDeep) {
  const LevelsFolder folder(Chain(16));
  testing::TestWorld world;
  EXPECT_NO_THROW(LoadLevelFile(world->activeScene(), folder.dir / "level.json"));
}

// "out/lamp.json" is relative and has no "..", so its text alone gives no ground for refusal; the
// link has to be resolved. The target is a valid lamp file, so a loader that followed the link
// would load it and reach ADD_FAILURE.
TEST(LevelInclude, ALinkOutOfTheLevelsFolderIsRefused) {
  const LevelsFolder outside(Files{{"lamp.json", kLamp}});
  const LevelsFolder folder(Files{{"level.json", IncludeLevel(R"(["out/lamp.json"])")}});
  // The link needs an existing folder to sit in, which the constructor has made by writing
  // level.json.
  fs::create_directory_symlink(outside.dir, folder.dir / "out");
  testing::TestWorld world;
  try {
    LoadLevelFile(world->activeScene(), folder.dir / "level.json");
    ADD_FAILURE() << "loaded";
  } catch (const LevelError& e) {
    // The whole message is compared here, not just its start as in the table.
    EXPECT_EQ(std::string(e.what()), folder.Fill("{dir}/level.json: include \"out/lamp.json\": the path leads out of the levels folder"));
  }
}

// "text.json" is never written to disk; it is the name that errors give the text. The same level
// text is loaded twice, so the levelsDir option alone decides between the error and a working
// include.
TEST(LevelInclude, ALevelReadFromATextIncludesFromTheFolderItIsGiven) {
  const LevelsFolder folder(Files{{"prefabs/lamp.json", kLamp}});
  const std::string level = R"({"scene": "S", "include": ["prefabs/lamp.json"], "objects": [{"id": "l", "prefab": "lamp"}]})";
  {
    // The refused load gets a world of its own, gone before the second load starts.
    testing::TestWorld world;
    // EXPECT_THROW checks the type alone, so the inner try looks at the message first and then
    // passes the exception on.
    EXPECT_THROW(
        try { LoadLevel(world->activeScene(), level, "text.json"); } catch (const LevelError& e) {
          EXPECT_STREQ(e.what(),
                       "text.json: include \"prefabs/lamp.json\": a level read from a text has no levels folder to include from");
          // Without this rethrow EXPECT_THROW would see no exception and fail.
          throw;
        },
        LevelError);
  }
  testing::TestWorld world;
  LoadLevel(world->activeScene(), level, "text.json", {.levelsDir = folder.dir});
  // The bulb exists nowhere in the level text, so finding it shows that lamp.json was read from
  // the given folder.
  EXPECT_NE(world->activeScene().FindByLevelId("l/bulb"), nullptr);
}

}  // namespace
}  // namespace engine
