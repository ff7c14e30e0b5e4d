#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeInfo::Base() const {
  return base == typeid(void) ? nullptr : TypeRegistry::Get().Find(base);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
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

void TypeInfo::Lint(const Component& c, LintReport& report) const {
  if (const TypeInfo* b = Base()) b->Lint(c, report);
  for (const auto& f : fields)
    if (f.required && f.isUnset(c)) report.Add(f.name, "is required but not set");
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

const TypeInfo* TypeRegistry::Of(const Component& c) const { return Find(typeid(c)); }

const std::string& TypeRegistry::TypeName(const Component& c) const {
  static const std::string unknown = "?";
  const TypeInfo* t = Of(c);
  return t ? t->name : unknown;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
  const TypeInfo* t = Find(type);
  return t ? t->name : type.name();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

bool TypeRegistry::Call(Component& c, std::string_view method, const Value& arg) const {
  const TypeInfo* t = Of(c);
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) return false;
  m->call(c, arg);
  return true;
}

int TypeRegistry::SendMessage(GameObject& obj, std::string_view method, const Value& arg) const {
  // Collect first: a call may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : obj.components())
    if (const TypeInfo* t = Of(*c); t && t->FindMethod(method)) targets.emplace_back(c.get());
  int count = 0;
  for (auto& ref : targets)
    if (Component* c = ref.get()) count += Call(*c, method, arg) ? 1 : 0;
  return count;
}

Component* TypeRegistry::FindComponent(const GameObject& obj, std::string_view typeName) const {
  const TypeInfo* wanted = Find(typeName);
  if (!wanted) return nullptr;
  for (auto& c : obj.components())
    if (wanted->isInstance(*c)) return c.get();
  return nullptr;
}

}  // namespace engine
