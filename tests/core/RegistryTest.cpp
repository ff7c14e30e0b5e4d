// The type registry: fields of every kind read from level values and written back,
// operations and events called by name, and copies of object trees.
#include <gtest/gtest.h>

#include <limits>

#include "engine/reflect/Event.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/LogCapture.h"
#include "tests/support/Probe.h"

namespace engine {

namespace {

// Members are built in declaration order, and later ones use earlier ones: ctx and Make need the
// world, and the probes need the objects a and b. Moving world below them would use it before it
// exists.
struct Registry : ::testing::Test {
  testing::TestWorld world;
  WorldLoadContext ctx{*world};
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  Probe& ga = a.AddComponent<Probe>();
  Probe& gb = b.AddComponent<Probe>();
  // Find's result is dereferenced at once, so Probe has to be registered before any of these tests
  // is set up.
  const TypeInfo& type = *TypeRegistry::Get().Find("Probe");

  // The id is set as well as the name because level values such as "#b" look an object up by its
  // id.
  GameObject& Make(const std::string& id) {
    GameObject& obj = world->activeScene().CreateObject(id);
    obj.SetLevelId(id);
    return obj;
  }
  // The field is looked up on Probe's type, so c must be a Probe and the name one that Probe
  // declares, as the result is not checked for null. A value that cannot be read throws
  // FieldError.
  void Set(Component& c, const std::string& field, const Json& value) { type.FindField(field)->read(c, value, ctx); }
};

TEST_F(Registry, EveryFieldKindReadsAndWritesBack) {
  // In these braces a list whose elements are all pairs starting with a string becomes an object,
  // and other lists become arrays. The extra pair around onUse therefore makes it an array holding
  // one call.
  const Json values = {
      {"flag", true}, {"count", -3}, {"speed", 2.5}, {"label", "door"}, {"task", "Find the key"},
      {"range", {-90, 90}}, {"offset", {1, 2, 3}}, {"turn", {0, 90, 0}}, {"tint", {0.5, 0.25, 1, 1}},
      {"mask", 5}, {"mood", "afraid"}, {"target", "#b"}, {"partner", "#b.Probe"}, {"anchor", "#b"},
      {"points", {"#a", "#b"}}, {"onUse", {{{"target", "#b.Probe"}, {"method", "Ping"}, {"arg", 2}}}},
  };
  for (auto& [field, value] : values.items()) Set(ga, field, value);
  EXPECT_EQ(ga.partner.get(), &gb);
  EXPECT_EQ(ga.anchor.get(), &b.transform());
  // Mask 5 is binary 101: bits 0 and 2 are set and bit 1 is clear.
  EXPECT_TRUE(ga.mask.Contains(0) && ga.mask.Contains(2) && !ga.mask.Contains(1));
  for (auto& [field, value] : values.items()) {
    const Json written = type.FindField(field)->write(ga);
    // The angle gets a tolerance, since it may come back a rounding error away from 90; the other
    // fields have to match exactly.
    if (field == "turn") EXPECT_NEAR(written[1].get<float>(), 90.0f, 1e-3f);
    else if (field == "mood") EXPECT_EQ(written, "afraid");
    else EXPECT_EQ(written, value) << field;
  }
  // One invocation with the argument 2 leaves pings at 2, so the count shows both that the
  // argument arrived and that "#b.Probe" led to gb.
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
      // Numbers must fit the field's C++ type, and its declared range.
      {"count", 4294967297u, "4294967297 does not fit an int (-2147483648..2147483647)"},
      {"count", -2147483649ll, "-2147483649 does not fit an int"},
      {"mood", 4294967296u, "4294967296 does not fit an int"},
      {"mask", 4294967296u, "4294967296 does not fit a 32-bit mask"},
      {"mask", {0, 4294967297u}, "expected a list of layers 0..31"},
      {"onUse", {{{"target", "#b.Probe"}, {"method", "Ping"}, {"arg", 4294967297u}}}, "does not fit an int"},
      {"offset", {0, 1e308, 0}, "1e308 does not fit a float"},
      {"speed", 12, "12 is outside 0..10"},
      {"speed", -0.5, "-0.5 is outside 0..10"},
      {"speed", 1e308, "1e308 is outside 0..10"},
  };
  // Starting values inside the allowed ranges and unlike the refused ones make a stray write
  // visible: 4294967297 cut to 32 bits would be 1, not 7.
  ga.speed = 4;
  ga.count = 7;
  for (const auto& c : cases) {
    const Json before = type.FindField(c.field)->write(ga);
    try {
      Set(ga, c.field, c.value);
      // Reached only when Set did not throw. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.field << " accepted " << c.value.dump();
    } catch (const FieldError& e) {
      // A substring is enough, so a case can quote just the part of the message that matters to
      // it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(type.FindField(c.field)->write(ga), before) << c.field << ": a refused value changed it";
  }
  Set(ga, "speed", 10);  // the bounds themselves are inside
  Set(ga, "speed", 0);
  // The lowest int is accepted, while the number one below it is refused in the table above.
  Set(ga, "count", -2147483648ll);
  EXPECT_EQ(ga.count, std::numeric_limits<int>::min());
}

TEST_F(Registry, SiblingsAreFilledBeforeAwakeAndCallsWaitUntilTheComponentIsComplete) {
  LogCapture log;
  // Nothing beside it: Touch would dereference an empty sibling.
  Guarded& lone = Make("c").AddComponent<Guarded>();
  EXPECT_TRUE(TypeRegistry::Get().Call(lone, "Touch", {})) << "the operation exists, and is refused";
  EXPECT_TRUE(TypeRegistry::Get().Call(lone, "Touch", {}));
  ASSERT_EQ(log.errors.size(), 1u) << "reported once";
  EXPECT_NE(log.errors[0].find("Guarded: incomplete (probe needs a Probe on the same object; stops needs at least "
                               "two stops, has 0; needs a Waker on the same object)"),
            std::string::npos)
      << log.errors[0];

  // Beside a Probe and a Waker, with two stops: filled before its own Awake, and it runs.
  a.AddComponent<Waker>();
  // The Probe from the fixture and the Waker must already be on the object here, because siblings
  // are looked up while Guarded is being added.
  Guarded& full = a.AddComponent<Guarded>();
  EXPECT_TRUE(full.probeAtAwake);
  EXPECT_EQ(full.probe.get(), &ga);
  EXPECT_FALSE(TypeRegistry::Get().Complete(full)) << "stops still missing";
  // Two stops is the smallest number that satisfies the rule. No step runs before the next check,
  // so completeness follows the fields as they stand now.
  full.stops = {Ref<Transform>(&a.transform()), Ref<Transform>(&b.transform())};
  EXPECT_TRUE(TypeRegistry::Get().Complete(full));
  TypeRegistry::Get().Call(full, "Touch", {});
  // Touch reached the sibling: the refused calls on the lone component left no pings here.
  EXPECT_EQ(ga.pings, 2);

  // A sibling destroyed later leaves it incomplete again.
  world->Destroy(ga);
  // The step lets the destroy take effect. From here on ga refers to a component that is gone and
  // must not be used.
  world.Steps(1);
  EXPECT_FALSE(TypeRegistry::Get().Complete(full));
  // This passes by returning quietly: if Touch ran, it would reach through the emptied sibling.
  TypeRegistry::Get().Call(full, "Touch", {});
}

TEST_F(Registry, OperationsNamedByTheirMemberAreTheDeclaredOnes) {
  const TypeRegistry& registry = TypeRegistry::Get();
  const MethodInfo* ping = registry.Operation(&Probe::Ping);
  // The pointers themselves are compared, so looking an operation up by member or by name must
  // yield the same MethodInfo.
  EXPECT_EQ(ping, type.FindMethod("Ping"));
  EXPECT_EQ(registry.Operation(&Guarded::Touch), registry.Find("Guarded")->FindMethod("Touch"));
  EXPECT_EQ(registry.Operation(&Guarded::Awake), nullptr) << "not an operation Guarded declares";

  // A call lists its component target, its object target, the method name and the argument; one of
  // the two targets is left empty.
  EXPECT_TRUE(Reaches({Ref<Component>(&ga), {}, "Ping", 1}, ping));
  Guarded& guarded = a.AddComponent<Guarded>();
  EXPECT_FALSE(Reaches({Ref<Component>(&guarded), {}, "Touch", {}}, ping)) << "another operation";
  EXPECT_FALSE(Reaches({{}, Ref<GameObject>(&a), "SetActive", true}, registry.Operation(&Guarded::Awake)))
      << "a call to the object itself reaches no operation, not even a missing one";
}

TEST_F(Registry, ADelayedCallByMemberWaitsForTheComponentToBeComplete) {
  LogCapture log;
  Guarded& lone = Make("c").AddComponent<Guarded>();
  // Scheduling by member pointer names no operation in text, yet it must meet the same
  // completeness check as Call.
  lone.Invoke(&Guarded::Touch, 0);
  world.Steps(2);  // Touch itself would reach through the empty sibling
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("Guarded: incomplete"), std::string::npos) << log.errors[0];
}

TEST_F(Registry, LintFlagsARequiredReferenceLeftUnset) {
  LintReport report;
  const Needy& needy = a.AddComponent<Needy>();
  TypeRegistry::Get().Find("Needy")->Lint(needy, report);
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_EQ(report.issues()[0].field, "partner");
}

TEST_F(Registry, CallsBySendMessageReachEveryComponentWithTheOperation) {
  // With the fixture's gb this makes two Probes on b, hence the count of 2 below. A name no
  // component has gives 0, not an error.
  b.AddComponent<Probe>();
  EXPECT_EQ(TypeRegistry::Get().SendMessage(b, "Ping", 1), 2);
  EXPECT_EQ(TypeRegistry::Get().SendMessage(b, "Nothing", {}), 0);
}

TEST_F(Registry, InstantiatePointsInnerReferencesAtTheCopies) {
  // The child hangs under a, so it belongs to the tree that is copied; b stands outside it.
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
  // This has to hold before GetChild(0) is followed below.
  ASSERT_EQ(copy.transform().childCount(), 1);
  // The copy's partner must be the Probe on the copied child; if it were still gc, the copy would
  // be tied to the original tree.
  EXPECT_EQ(copied->partner.get(), copy.transform().GetChild(0)->gameObject().GetComponent<Probe>());
}

}  // namespace
}  // namespace engine
