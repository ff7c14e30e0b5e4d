// Level files that load: every field kind read back, prefabs placed twice, the order in
// which objects wake, and the build list with a scene switch that fails.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "engine/level/BuildList.h"
#include "engine/level/LevelError.h"
#include "engine/level/LevelLoader.h"
#include "tests/core/TestWorld.h"
#include "tests/support/Probe.h"
#include "tests/platform/LogCapture.h"

namespace engine {
namespace {

// Loads fixture levels into a test world and checks what they turn into: fields, parents,
// references, prefab copies and the order of waking. LoadLevelFile fills the active scene
// directly. A build list goes through ReadBuildList and InstallBuildList before the world can
// switch scenes by index or name. Expected values mirror the fixture files, so a change to one has
// to be made in the other.
const std::string kFixtures = std::string(CRYPT_SOURCE_DIR) + "/tests/fixtures/level/";

// Looks in the scene that is active at the time of the call, so after a scene switch it finds the
// new scene's objects. The id must name an object there.
GameObject& Object(World& world, const std::string& id) {
  GameObject* obj = world.activeScene().FindByLevelId(id);
  EXPECT_NE(obj, nullptr) << id;
  return *obj;
}

// Allows 1e-4 per component, since positions and directions that pass through rotations pick up
// rounding errors.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(LevelLoad, EveryFieldKindReadsBack) {
  testing::TestWorld world;
  LoadLevelFile(world->activeScene(), kFixtures + "every_field.json");
  GameObject& a = Object(*world, "a");
  GameObject& b = Object(*world, "b");

  EXPECT_EQ(a.name(), "Lantern");
  EXPECT_EQ(b.name(), "b");
  EXPECT_EQ(a.tag(), "Light");
  EXPECT_EQ(b.tag(), "Untagged");
  EXPECT_EQ(a.layer(), 5);
  EXPECT_TRUE(a.traced());
  EXPECT_EQ(b.transform().parent(), &a.transform());
  // Poses are local to the parent: b sits 1 forward of a, which faces +X at scale 2.
  ExpectNear(b.transform().position(), {3, 2, 3});
  EXPECT_EQ(world->activeScene().settings()["navigation"]["agentRadius"], 0.4);

  const Probe& p = *a.GetComponent<Probe>();
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.label, "door");
  EXPECT_EQ(p.task, "Find the key");
  EXPECT_EQ(p.range, Vec2(1, 2));
  EXPECT_EQ(p.offset, Vec3(0, 1, 0));
  // The rotation is checked by what it does to a direction, not by its parts, because a quaternion
  // and its negative describe the same turn.
  ExpectNear(p.turn * axis::Forward, axis::Right);
  EXPECT_EQ(p.tint, (Color{1, 0, 0, 1}));
  // Layers 0 and 8 give the bits 1 + 256 = 257.
  EXPECT_EQ(p.mask.bits, (1u << 0) | (1u << 8));
  EXPECT_EQ(p.mood, Mood::Afraid);
  // The next three references all lead to b, and the field's type decides what they hold: the
  // object, its transform or its Probe.
  EXPECT_EQ(p.target.get(), &b);
  EXPECT_EQ(p.anchor.get(), &b.transform());
  EXPECT_EQ(p.partner.get(), b.GetComponent<Probe>());
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[0].get(), &a.transform());
  ASSERT_NE(p.tone, nullptr);
  EXPECT_EQ(p.tone->name, "hum");
  EXPECT_FLOAT_EQ(p.tone->pitch, 220);
  // The scene hands out the same asset that the field holds, not a copy.
  EXPECT_EQ(world->activeScene().FindAsset("tone", "hum"), p.tone);

  const Probe& q = *b.GetComponent<Probe>();
  EXPECT_FALSE(q.enabled());
  // An optional text that is not set stays without a value, which is not the same as an empty
  // text.
  EXPECT_FALSE(q.task.has_value());

  // The calls in onUse reach b: its Probe counts the pings although it is disabled, and b itself
  // is switched off.
  p.onUse.Invoke();
  EXPECT_EQ(q.pings, 3);
  EXPECT_FALSE(b.activeSelf());
}

TEST(LevelLoad, PrefabPlacedTwiceWithOverrides) {
  testing::TestWorld world;
  LoadLevelFile(world->activeScene(), kFixtures + "prefabs.json");
  GameObject& lamp1 = Object(*world, "lamp1");
  GameObject& bulb1 = Object(*world, "lamp1/bulb");
  GameObject& lamp2 = Object(*world, "lamp2");
  GameObject& bulb2 = Object(*world, "lamp2/bulb");

  EXPECT_EQ(lamp1.name(), "Lamp");
  EXPECT_EQ(lamp2.name(), "Porch Lamp");
  EXPECT_EQ(bulb1.name(), "bulb");
  EXPECT_EQ(lamp1.transform().parent(), &Object(*world, "hall").transform());
  EXPECT_EQ(bulb2.transform().parent(), &lamp2.transform());
  ExpectNear(bulb2.transform().position(), {5, 1, 0});
  EXPECT_TRUE(lamp1.activeSelf());
  EXPECT_FALSE(lamp2.activeSelf());

  // References inside the prefab point within each copy.
  EXPECT_EQ(lamp1.GetComponent<Probe>()->partner.get(), bulb1.GetComponent<Probe>());
  EXPECT_EQ(lamp2.GetComponent<Probe>()->partner.get(), bulb2.GetComponent<Probe>());
  EXPECT_EQ(bulb2.GetComponent<Probe>()->target.get(), &lamp2);

  // The copies differ in count and label, so an override changes only the copy it is written on.
  EXPECT_EQ(lamp1.GetComponent<Probe>()->count, 1);
  EXPECT_EQ(lamp2.GetComponent<Probe>()->count, 2);
  EXPECT_EQ(bulb1.GetComponent<Probe>()->label, "off");
  EXPECT_EQ(bulb2.GetComponent<Probe>()->label, "on");
  // An object outside the prefab can also refer to a component inside one particular copy.
  EXPECT_EQ(Object(*world, "switch").GetComponent<Probe>()->partner.get(), bulb2.GetComponent<Probe>());
}

TEST(LevelLoad, ActiveObjectsWakeInFileOrderAfterEveryFieldIsSet) {
  // The log is shared between tests, so it starts empty here.
  Waker::Log().clear();
  testing::TestWorld world;
  LoadLevelFile(world->activeScene(), kFixtures + "wake.json");
  // Read before any frame has run, so Awake and OnEnable happen during the load, one object after
  // the other. "first" already sees its other object set although "last" has not woken yet: fields
  // are filled in for all objects before the first one wakes.
  EXPECT_EQ(Waker::Log(), (std::vector<std::string>{"Awake first (other set)", "OnEnable first",
                                                    "Awake last (other set)", "OnEnable last"}));
  Waker::Log().clear();
  world.Steps(1);
  // The inactive object is missing from the log until now. Activating it brings Awake and
  // OnEnable, and then Start.
  Object(*world, "sleeper").SetActive(true);
  world.Steps(1);
  EXPECT_EQ(Waker::Log(), (std::vector<std::string>{"Start first", "Start last", "Awake sleeper",
                                                    "OnEnable sleeper", "Start sleeper"}));
}

TEST(LevelLoad, BuildListNamesScenesAndAFailedSwitchLeavesAnEmptyScene) {
  testing::TestWorld world;
  const auto list = ReadBuildList(kFixtures + "build/build.json");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "First");
  // Reading the list gives the broken scene's name without failing; its dangling reference comes
  // up only when the world switches to it.
  EXPECT_EQ(list[1].name, "Broken");
  InstallBuildList(*world, list);

  ASSERT_TRUE(world->scenes().LoadNow(0));
  EXPECT_EQ(world->activeScene().name(), "First");
  EXPECT_EQ(world->activeScene().buildIndex(), 0);
  EXPECT_EQ(Object(*world, "marker").GetComponent<Probe>()->label, "first");

  // Set up before the switch, so that the error logged during it is captured.
  LogCapture log;
  world->scenes().LoadScene("Broken");
  world.Steps(2);
  // The switch goes through even though the level fails to load: the old scene is gone, the new
  // one has its name but no objects, and the fault is logged, not thrown.
  EXPECT_EQ(world->activeScene().name(), "Broken");
  EXPECT_TRUE(world->activeScene().objects().empty());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("broken.json: object \"wire\" Probe.target: dangling reference"), std::string::npos)
      << log.errors[0];
}

TEST(LevelLoad, ABuildListEntryCanNameItsScene) {
  testing::TestWorld world;
  const auto list = ReadBuildList(kFixtures + "build/named.json");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "First");
  EXPECT_EQ(list[1].name, "Second");
  // Both entries use one file, so the second scene has the first one's marker, but takes its name
  // and build index from the list.
  EXPECT_EQ(list[1].file, list[0].file);
  InstallBuildList(*world, list);
  ASSERT_TRUE(world->scenes().LoadNow("Second"));
  EXPECT_EQ(world->activeScene().name(), "Second");
  EXPECT_EQ(world->activeScene().buildIndex(), 1);
  EXPECT_EQ(Object(*world, "marker").GetComponent<Probe>()->label, "first");
}

TEST(LevelLoad, ABuildListEntryThatDoesNotFitStopsTheList) {
  const struct {
    // Raw JSON for the second scene of the list, so a case can be something other than an object,
    // such as a bare 7.
    const char* entry;
    const char* message;
  } cases[] = {
      {R"({"name": "Second"})", "scene 1: an entry with a name needs its \"file\""},
      {R"({"file": "first.json", "name": ""})", "scene 1: \"name\" must be a text that is not empty"},
      {R"({"file": "first.json", "nmae": "Second"})", "scene 1: unknown key \"nmae\""},
      {R"({"file": "first.json", "name": "First"})", "is named \"First\" like"},
      {"7", "scene 1 must be the path of a level file"},
  };
  const auto dir = testing::TempDir("build-list");
  for (const auto& c : cases) {
    const auto file = dir / "build.json";
    std::string entry = c.entry;
    // The list is written to a temporary folder, so the bare file name gets the fixture folder put
    // in front: "first.json" becomes "<fixtures>build/first.json". Entries that do not mention it
    // stay as they are.
    if (const size_t at = entry.find("first.json"); at != std::string::npos) entry.insert(at, kFixtures + "build/");
    // Scene 0 is a valid level named "First", so the fault can only lie in scene 1, and the entry
    // that reuses that name has something to clash with. Opening the file again for each case
    // replaces the previous list.
    std::ofstream(file) << R"({"scenes": [")" << kFixtures << R"(build/first.json", )" << entry << "]}";
    try {
      ReadBuildList(file);
      ADD_FAILURE() << c.entry << " was read";
    } catch (const LevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
