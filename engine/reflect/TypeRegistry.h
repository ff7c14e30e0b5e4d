#pragma once
// The type registry: every component type declares, once, its name, a factory, its fields
// (name, type, default from the constructor, optional range or "required") and its public
// operations. The level loader, lint, the console and the trace's dumps all
// read these declarations.
//
//   CRYPT_REGISTER_TYPE(Enemy) {
//     t.Field("player", &Enemy::player).Required();          // a level fault when unset
//     t.Sibling("agent", &Enemy::agent).Required();          // taken from its own object
//     t.Needs<IKControl>();                                  // carried beside it, no field
//     t.Field("wayPoints", &Enemy::wayPoints).MinCount(2, "waypoints");
//     t.Field("walkSpeed", &Enemy::walkSpeed).Range(0, 100);
//     t.Method("DoorCheck", &Enemy::DoorCheck);
//     t.Rule([](const Enemy& e, LintReport& r) { ... });
//   }
//
// What a type declares it needs (required fields and siblings, list minimums) is checked
// when a level loads and by lint, and makes the component *complete*: the registry calls
// an operation by name only on a complete component, so the game code behind it may rely
// on those references and counts. Ranges are checked whenever a value is read.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MakeComponent.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Numbers.h"
#include "engine/reflect/Value.h"

namespace engine {

using Json = nlohmann::json;

struct FieldInfo {
  std::string name;
  std::function<std::string()> typeName;
  bool required = false;
  bool hasRange = false;
  double min = 0, max = 0;
  // Lists: the fewest entries the game code works with, and what the entries are called.
  size_t minCount = 0;
  std::string countNoun;
  // Throws FieldError when the value does not fit (its kind, its C++ type or its range);
  // once it is set, the component hears OnFieldsChanged.
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
  // For "required": whether the value counts as unset (an empty reference or list).
  std::function<bool(const Component&)> isUnset;
  // The assets the value names (asset fields and lists of them), for lint.
  std::function<void(const Component&, std::vector<std::shared_ptr<const Asset>>&)> assets;
  // Lists only: how many entries the value has.
  std::function<size_t(const Component&)> count;
  // Siblings only: the component type taken from the own object at Awake, whether the
  // object carries one, and the filling itself.
  std::function<std::string()> siblingType;
  std::function<bool(const Component&)> siblingPresent;
  std::function<void(Component&)> fillSibling;

  bool sibling() const { return static_cast<bool>(fillSibling); }

  FieldInfo& Required() {
    required = true;
    return *this;
  }
  // A value outside lo..hi is refused as it is read, naming the value.
  FieldInfo& Range(double lo, double hi);
  FieldInfo& MinCount(size_t n, std::string noun = "entries");
};

// Something a component lacks that its type declares it needs: a field ("" for the
// component as a whole) and what is wrong with it.
struct Gap {
  std::string field;
  std::string problem;
};

// Level: what the level file must provide, checked when it loads (siblings need only be
// on the object; Awake has not filled them yet). Live: what a woken component must have
// for its operations to run (siblings filled, references still alive).
enum class GapCheck { Level, Live };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
  // Whether `member` holds the member function this operation calls, so that code can name
  // an operation by its member rather than by a text; empty for operations given as lambdas.
  std::function<bool(const std::any& member)> calls;
};

// Faults found by a type's lint rules, each against a field (or "" for the whole component).
// A warning is a fault the game survives but a player would notice (a patrol that stalls).
class LintReport {
 public:
  struct Issue {
    std::string field;
    std::string message;
    bool warning = false;
  };
  void Add(std::string field, std::string message) { issues_.push_back({std::move(field), std::move(message)}); }
  void Warn(std::string field, std::string message) {
    issues_.push_back({std::move(field), std::move(message), true});
  }
  const std::vector<Issue>& issues() const { return issues_; }

 private:
  std::vector<Issue> issues_;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::function<void(const Component&, LintReport&)>> rules;
  // Components the object must carry beside this one, without a field: type name, test.
  struct Need {
    std::function<std::string()> typeName;
    std::function<bool(const Component&)> present;
  };
  std::vector<Need> needs;

  const TypeInfo* Base() const;
  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  // Base fields first, then this type's, each in declaration order.
  std::vector<const FieldInfo*> AllFields() const;
  // Everything the component lacks, base types first; empty when it is complete.
  std::vector<Gap> Gaps(const Component& c, GapCheck check) const;
  // Level gaps, then the type's own rules.
  void Lint(const Component& c, LintReport& report) const;
  // Only the rules, base types first.
  void LintRules(const Component& c, LintReport& report) const;
};

template <class T> class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  template <class T> TypeBuilder<T> Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The exact registered type of a component.
  const TypeInfo* Of(const Component& c) const;
  // The registered name of a component's type ("?" when unregistered).
  const std::string& TypeName(const Component& c) const;
  // The declared operation of `type` that calls the member function `member` holds, or null
  // when the type declares none for it.
  const MethodInfo* OperationOf(std::type_index type, const std::any& member) const;
  template <class T, class F> const MethodInfo* Operation(F T::*member) const {
    static_assert(std::is_function_v<F>, "an operation is a member function");
    return OperationOf(typeid(T), std::any(member));
  }
  // The registered name of a C++ type, or its mangled name when unregistered.
  std::string NameOf(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

  // Calls an operation by name; false when the component's type has none by that name.
  // On a component that is not complete (Complete) the call is refused: true, nothing run.
  bool Call(Component& c, std::string_view method, const Value& arg) const;
  // Whether the component has what its type needs (no Live gaps). When not, one level-fault
  // line names what is missing, once per component, and false is returned. Update paths
  // ask the same before they run.
  bool Complete(const Component& c) const;
  // Sets every sibling field from the component's own object; runs before each Awake.
  void FillSiblings(Component& c) const;
  // Calls the operation on every component of the object that has it; returns how many.
  int SendMessage(GameObject& obj, std::string_view method, const Value& arg) const;
  // The first component of the named type (or a type derived from it) on the object.
  Component* FindComponent(const GameObject& obj, std::string_view typeName) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {

template <class A> constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>) return ArgKind::Object;
  else static_assert(sizeof(A) == 0, "operations take no argument or one bool, int, float, text or object");
}

template <class F> struct ListCount {
  static constexpr bool value = false;
};
template <class E> struct ListCount<std::vector<E>> {
  static constexpr bool value = true;
};

template <class F> void CollectAssets(const F&, std::vector<std::shared_ptr<const Asset>>&) {}
template <class A>
  requires std::is_base_of_v<Asset, A>
void CollectAssets(const std::shared_ptr<const A>& asset, std::vector<std::shared_ptr<const Asset>>& out) {
  if (asset) out.push_back(asset);
}
template <class E> void CollectAssets(const std::vector<E>& list, std::vector<std::shared_ptr<const Asset>>& out) {
  for (const E& e : list) CollectAssets(e, out);
}

template <class A> decltype(auto) ArgFrom(const Value& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>) return ValueAs<Ref<GameObject>>(v).get();
  else return ValueAs<D>(v);
}

}  // namespace detail

template <class T> class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B> TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = typeid(B);
    return *this;
  }
  // A type that level files cannot create (a base such as Collider).
  TypeBuilder& Abstract() {
    info_.create = nullptr;
    return *this;
  }

  template <class F> FieldInfo& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = [] { return FieldCodec<F>::Name(); };
    f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
      c.OnFieldsChanged();
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); };
    f.isUnset = [member](const Component& c) { return FieldCodec<F>::IsUnset(static_cast<const T&>(c).*member); };
    if constexpr (detail::ListCount<F>::value)
      f.count = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
    f.assets = [member](const Component& c, std::vector<std::shared_ptr<const Asset>>& out) {
      detail::CollectAssets(static_cast<const T&>(c).*member, out);
    };
    info_.fields.push_back(std::move(f));
    return info_.fields.back();
  }

  // A reference to another component of the same object, taken from it before Awake (when
  // the object carries one) and still readable and settable like any field. Required: the
  // level must put one on the object, and the type's operations need it.
  template <class S> FieldInfo& Sibling(std::string name, Ref<S> T::*member) {
    static_assert(std::is_base_of_v<Component, S>);
    FieldInfo& f = Field(std::move(name), member);
    // Named when asked: S may register after T.
    f.siblingType = [] { return TypeRegistry::Get().NameOf(typeid(S)); };
    f.siblingPresent = [](const Component& c) { return c.GetComponent<S>() != nullptr; };
    f.fillSibling = [member](Component& c) {
      if (S* own = c.GetComponent<S>()) static_cast<T&>(c).*member = Ref<S>(own);
    };
    return f;
  }

  // A component the object must carry beside this one, though no field holds it.
  template <class S> TypeBuilder& Needs() {
    static_assert(std::is_base_of_v<Component, S>);
    info_.needs.push_back({[] { return TypeRegistry::Get().NameOf(typeid(S)); },
                           [](const Component& c) { return c.GetComponent<S>() != nullptr; }});
    return *this;
  }

  // A field read and written through accessors rather than a member.
  template <class F, class Get, class Set> FieldInfo& Property(std::string name, Get get, Set set) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = [] { return FieldCodec<F>::Name(); };
    f.read = [set](Component& c, const Json& j, LoadContext& ctx) {
      F value{};
      FieldCodec<F>::Read(j, value, ctx);
      set(static_cast<T&>(c), value);
      c.OnFieldsChanged();
    };
    f.write = [get](const Component& c) { return FieldCodec<F>::Write(get(static_cast<const T&>(c))); };
    f.isUnset = [get](const Component& c) { return FieldCodec<F>::IsUnset(get(static_cast<const T&>(c))); };
    f.assets = [get](const Component& c, std::vector<std::shared_ptr<const Asset>>& out) {
      detail::CollectAssets(get(static_cast<const T&>(c)), out);
    };
    info_.fields.push_back(std::move(f));
    return info_.fields.back();
  }

  template <class R> TypeBuilder& Method(std::string name, R (T::*fn)()) {
    info_.methods.push_back({std::move(name), ArgKind::None,
                             [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }, Calls(fn)});
    return *this;
  }
  template <class R, class A> TypeBuilder& Method(std::string name, R (T::*fn)(A)) {
    info_.methods.push_back({std::move(name), detail::ArgKindOf<A>(),
                             [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(detail::ArgFrom<A>(v)); },
                             Calls(fn)});
    return *this;
  }
  // An operation written as a lambda taking (T&) or (T&, const Value&).
  template <class Fn> TypeBuilder& Operation(std::string name, ArgKind arg, Fn fn) {
    info_.methods.push_back({std::move(name), arg, [fn](Component& c, const Value& v) {
                               if constexpr (std::is_invocable_v<Fn, T&, const Value&>)
                                 fn(static_cast<T&>(c), v);
                               else
                                 fn(static_cast<T&>(c));
                             }});
    return *this;
  }

  TypeBuilder& Rule(std::function<void(const T&, LintReport&)> rule) {
    info_.rules.push_back([rule](const Component& c, LintReport& r) { rule(static_cast<const T&>(c), r); });
    return *this;
  }

 private:
  template <class M> static std::function<bool(const std::any&)> Calls(M fn) {
    return [fn](const std::any& member) {
      const M* held = std::any_cast<M>(&member);
      return held && *held == fn;
    };
  }

  TypeInfo& info_;
};

template <class T> TypeBuilder<T> TypeRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info->create = [] { return MakeComponent<T>(); };
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  TypeInfo& ref = *info;
  byName_[name] = &ref;
  byType_[typeid(T)] = &ref;
  types_.push_back(std::move(info));
  return TypeBuilder<T>(ref);
}

}  // namespace engine

#define CRYPT_REGISTER_TYPE(Type)                                                              \
  static void CryptRegister_##Type(::engine::TypeBuilder<Type> t);                             \
  [[maybe_unused]] static const bool cryptRegistered_##Type =                                 \
      (CryptRegister_##Type(::engine::TypeRegistry::Get().Register<Type>(#Type)), true);       \
  static void CryptRegister_##Type([[maybe_unused]] ::engine::TypeBuilder<Type> t)
