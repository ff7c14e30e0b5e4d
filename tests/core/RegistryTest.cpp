// The type registry: fields of every kind read from level values and written back,
// operations and events called by name, and copies of object trees.
#include <gtest/gtest.h>

#include "engine/reflect/Event.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/core/TestWorld.h"
#include "tests/support/Probe.h"

namespace engine {

namespace {

struct Registry : ::testing::Test {
  testing::TestWorld world;
  WorldLoadContext ctx{*world};
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  Probe& ga = a.AddComponent<Probe>();
  Probe& gb = b.AddComponent<Probe>();
  const TypeInfo& type = *TypeRegistry::Get().Find("Probe");

  GameObject& Make(const std::string& id) {
    GameObject& obj = world->activeScene().CreateObject(id);
    obj.SetLevelId(id);
    return obj;
  }
  void Set(Component& c, const std::string& field, const Json& value) { type.FindField(field)->read(c, value, ctx); }
};

TEST_F(Registry, EveryFieldKindReadsAndWritesBack) {
  const Json values = {
      {"flag", true}, {"count", -3}, {"speed", 2.5}, {"label", "door"}, {"task", "Find the key"},
      {"range", {-90, 90}}, {"offset", {1, 2, 3}}, {"turn", {0, 90, 0}}, {"tint", {0.5, 0.25, 1, 1}},
      {"mask", 5}, {"mood", "afraid"}, {"target", "#b"}, {"partner", "#b.Probe"}, {"anchor", "#b"},
      {"points", {"#a", "#b"}}, {"onUse", {{{"target", "#b.Probe"}, {"method", "Ping"}, {"arg", 2}}}},
  };
  for (auto& [field, value] : values.items()) Set(ga, field, value);
  EXPECT_EQ(ga.partner.get(), &gb);
  EXPECT_EQ(ga.anchor.get(), &b.transform());
  EXPECT_TRUE(ga.mask.Contains(0) && ga.mask.Contains(2) && !ga.mask.Contains(1));
  for (auto& [field, value] : values.items()) {
    const Json written = type.FindField(field)->write(ga);
    if (field == "turn") EXPECT_NEAR(written[1].get<float>(), 90.0f, 1e-3f);
    else if (field == "mood") EXPECT_EQ(written, "afraid");
    else EXPECT_EQ(written, value) << field;
  }
  ga.onUse.Invoke();
  EXPECT_EQ(gb.pings, 2);
}

TEST_F(Registry, BadValuesSayWhatWasExpected) {
  struct Case {
    const char* field;
    Json value;
    const char* message;
  } cases[] = {
      {"count", 1.5, "expected a whole number"},
      {"flag", "yes", "expected true or false"},
      {"offset", {1, 2}, "expected [x, y, z]"},
      {"mood", "furious", "expected one of \"calm\" \"afraid\""},
      {"target", "#nobody", "dangling reference: no object with id \"nobody\""},
      {"partner", "#b.Door", "unknown type \"Door\""},
      {"target", "b", "expected a reference"},
      {"points", {"#a", 3}, "element 1: expected a reference"},
      {"onUse", {{{"target", "#b.Probe"}, {"method", "Explode"}}}, "call 0: Probe has no operation \"Explode\""},
      {"onUse", {{{"target", "#b.Probe"}, {"method", "Ping"}, {"arg", "x"}}}, "expected a whole number"},
  };
  for (const auto& c : cases) {
    try {
      Set(ga, c.field, c.value);
      ADD_FAILURE() << c.field << " accepted " << c.value.dump();
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(Registry, LintFlagsARequiredReferenceLeftUnset) {
  LintReport report;
  const Needy& needy = a.AddComponent<Needy>();
  TypeRegistry::Get().Find("Needy")->Lint(needy, report);
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_EQ(report.issues()[0].field, "partner");
}

TEST_F(Registry, CallsBySendMessageReachEveryComponentWithTheOperation) {
  b.AddComponent<Probe>();
  EXPECT_EQ(TypeRegistry::Get().SendMessage(b, "Ping", 1), 2);
  EXPECT_EQ(TypeRegistry::Get().SendMessage(b, "Nothing", {}), 0);
}

TEST_F(Registry, InstantiatePointsInnerReferencesAtTheCopies) {
  GameObject& child = world->activeScene().CreateObject("child", &a.transform());
  Probe& gc = child.AddComponent<Probe>();
  ga.partner = Ref<Probe>(&gc);  // inside the tree
  ga.target = Ref<GameObject>(&b);  // outside it
  ga.count = 7;
  GameObject& copy = Instantiate(a);
  Probe* copied = copy.GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->count, 7);
  EXPECT_EQ(copied->target.get(), &b);
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copied->partner.get(), copy.transform().GetChild(0)->gameObject().GetComponent<Probe>());
}

}  // namespace
}  // namespace engine
