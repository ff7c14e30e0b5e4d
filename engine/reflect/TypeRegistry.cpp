/*
 * Looks up declared component types and uses their declarations to name components, find what they
 * lack, fill their sibling references and run their operations by name. Lookups start from a
 * component's exact type and mostly walk up its bases through TypeInfo::Base. Calls by name pass
 * through Call, which asks Complete, which in turn collects the Live gaps. Siblings have to be
 * filled before that check, which is why FillSiblings is hooked in ahead of Awake.
 */
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/LevelFault.h"

namespace engine {

namespace {

void FillBeforeAwake(Component& c) { TypeRegistry::Get().FillSiblings(c); }

// "two clips", "12 waypoints"
std::string CountText(size_t n, const std::string& noun) {
  static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return (n < std::size(words) ? std::string(words[n]) : std::to_string(n)) + " " + noun;
}

// Goes by the first capital letter alone: "IKControl" gives "an IKControl", "Collider" gives "a
// Collider".
std::string WithArticle(const std::string& typeName) {
  const bool vowel = !typeName.empty() && std::string_view("AEIOU").find(typeName[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + typeName;
}

}  // namespace

// Being function-local, the registry is constructed on first use, so static initialisers in any
// source file can register into it whatever their order.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  // Every component type registers through here before anything wakes.
  [[maybe_unused]] static const bool hooked = (Component::SetBeforeAwake(&FillBeforeAwake), true);
  return registry;
}

FieldInfo& FieldInfo::Range(double lo, double hi) {
  hasRange = true;
  min = lo;
  max = hi;
  // A float field's value comes back (a copy, a save) as the float nearest to what was
  // written, which for 0.01 lies just below 0.01: the bounds are also judged as floats.
  read = [inner = std::move(read), lo, hi](Component& c, const Json& j, LoadContext& ctx) {
    // Other kinds of value skip the range test and are left to the wrapped reader.
    if (j.is_number()) {
      const double v = j.get<double>();
      const auto f = [](double x) { return static_cast<float>(x); };
      // The magnitude test comes first because converting a double beyond float's range is
      // undefined. With lo = 0.01, a saved 0.0099999998 fails v >= lo but equals f(lo), so it is
      // accepted.
      const bool asFloat = std::fabs(v) <= std::numeric_limits<float>::max() && f(v) >= f(lo) && f(v) <= f(hi);
      const bool inside = (v >= lo && v <= hi) || asFloat;
      if (!inside) throw FieldError(NumberText(v) + " is outside " + NumberText(lo) + ".." + NumberText(hi));
    }
    // Runs only after the test, so a refused value leaves the field untouched.
    inner(c, j, ctx);
  };
  return *this;
}

FieldInfo& FieldInfo::MinCount(size_t n, std::string noun) {
  // Only Field on a std::vector member sets count; Gaps calls it whenever minCount is above zero.
  if (!count) throw std::logic_error("MinCount on \"" + name + "\", which is not a list");
  minCount = n;
  countNoun = std::move(noun);
  return *this;
}

const TypeInfo* TypeInfo::Base() const {
  // typeid(void) marks a type without a base. The base is looked up on each call, so it may
  // register after the derived type; while unregistered, it ends the walk.
  return base == typeid(void) ? nullptr : TypeRegistry::Get().Find(base);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // The nearest type wins: a field redeclared in a derived type hides the base's here, though
  // AllFields lists both.
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (const TypeInfo* b = Base()) out = b->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

std::vector<Gap> TypeInfo::Gaps(const Component& c, GapCheck check) const {
  std::vector<Gap> gaps;
  if (const TypeInfo* b = Base()) gaps = b->Gaps(c, check);
  for (const auto& f : fields) {
    // Level asks whether the object carries the sibling, as the field is still empty then; Live
    // asks about the field itself.
    if (f.sibling()) {
      // In a level, the sibling is judged by the object; once awake, by the field.
      const bool lacking = check == GapCheck::Level ? !f.siblingPresent(c) : f.isUnset(c);
      if (f.required && lacking) gaps.push_back({f.name, "needs " + WithArticle(f.siblingType()) + " on the same object"});
    } else if (f.required && f.isUnset(c)) {
      gaps.push_back({f.name, "is required but not set"});
    }
    // Independent of the required test, so an empty required list can yield two gaps.
    if (f.minCount > 0 && f.count(c) < f.minCount)
      gaps.push_back({f.name, "needs at least " + CountText(f.minCount, f.countNoun) + ", has " +
                                  std::to_string(f.count(c))});
  }
  for (const auto& need : needs)
    if (!need.present(c)) gaps.push_back({"", "needs " + WithArticle(need.typeName()) + " on the same object"});
  return gaps;
}

void TypeInfo::Lint(const Component& c, LintReport& report) const {
  // Gaps already covers the bases, so only the rules recurse separately; recursing through Lint
  // would report base gaps twice.
  for (const Gap& gap : Gaps(c, GapCheck::Level)) report.Add(gap.field, gap.problem);
  LintRules(c, report);
}

void TypeInfo::LintRules(const Component& c, LintReport& report) const {
  if (const TypeInfo* b = Base()) b->LintRules(c, report);
  for (const auto& rule : rules) rule(c, report);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid gives the dynamic type, so an unregistered subclass of a registered type yields null.
const TypeInfo* TypeRegistry::Of(const Component& c) const { return Find(typeid(c)); }

const std::string& TypeRegistry::TypeName(const Component& c) const {
  static const std::string unknown = "?";
  const TypeInfo* t = Of(c);
  return t ? t->name : unknown;
}

const MethodInfo* TypeRegistry::OperationOf(std::type_index type, const std::any& member) const {
  const TypeInfo* t = Find(type);
  if (!t) return nullptr;
  // Looks only at operations the type itself declares, not its bases'. Lambda operations have an
  // empty calls, which must be tested before it is invoked.
  for (const MethodInfo& m : t->methods)
    if (m.calls && m.calls(member)) return &m;
  return nullptr;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
  const TypeInfo* t = Find(type);
  return t ? t->name : type.name();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  // Registration order depends on static initialisation across source files; sorting by name makes
  // the listing stable.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

bool TypeRegistry::Call(Component& c, std::string_view method, const Value& arg) const {
  const TypeInfo* t = Of(c);
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) return false;
  // An incomplete component still returns true, so false keeps the single meaning of an unknown
  // operation.
  if (Complete(c)) m->call(c, arg);
  return true;
}

bool TypeRegistry::Complete(const Component& c) const {
  const TypeInfo* t = Of(c);
  if (!t) return true;
  const std::vector<Gap> gaps = t->Gaps(c, GapCheck::Live);
  if (gaps.empty()) return true;
  std::string missing;
  // Two gaps might read "player is required but not set; needs an IKControl on the same object".
  for (const Gap& gap : gaps) missing += (missing.empty() ? "" : "; ") + (gap.field.empty() ? "" : gap.field + " ") + gap.problem;
  ReportLevelFault(c, "incomplete (" + missing + "), so its operations do not run");
  return false;
}

void TypeRegistry::FillSiblings(Component& c) const {
  // Bases are included, so inherited sibling fields are filled too. A sibling missing from the
  // object leaves its field as it was.
  for (const TypeInfo* t = Of(c); t; t = t->Base())
    for (const auto& f : t->fields)
      if (f.sibling()) f.fillSibling(c);
}

int TypeRegistry::SendMessage(GameObject& obj, std::string_view method, const Value& arg) const {
  // Collect first: a call may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : obj.components())
    if (const TypeInfo* t = Of(*c); t && t->FindMethod(method)) targets.emplace_back(c.get());
  int count = 0;
  // Each Ref is resolved just before its call, so a component destroyed by an earlier one is
  // skipped. Refused calls on incomplete components still count.
  for (auto& ref : targets)
    if (Component* c = ref.get()) count += Call(*c, method, arg) ? 1 : 0;
  return count;
}

Component* TypeRegistry::FindComponent(const GameObject& obj, std::string_view typeName) const {
  // An unregistered name finds nothing, even if the object has such a component.
  const TypeInfo* wanted = Find(typeName);
  if (!wanted) return nullptr;
  for (auto& c : obj.components())
    if (wanted->isInstance(*c)) return c.get();
  return nullptr;
}

}  // namespace engine
