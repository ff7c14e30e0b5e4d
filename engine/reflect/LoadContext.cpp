/*
 * Resolves the textual references and asset names found in field values, and writes references
 * back as text. ResolveObject splits "#id.Type" and asks the LoadContext for the object;
 * ResolveComponent then picks a component on it with the TypeRegistry's help. Lookups in
 * WorldLoadContext report a miss as null, and the detail functions turn a missing object or
 * component into a FieldError, so their callers get a usable pointer or an exception.
 */
#include "engine/reflect/LoadContext.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/reflect/ShortJson.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

GameObject* FindByInstanceId(Scene& scene, uint64_t id) {
  for (auto& obj : scene.objects())
    if (obj->InstanceId() == id) return obj.get();
  return nullptr;
}

}  // namespace

GameObject* WorldLoadContext::FindObject(std::string_view id) {
  if (!id.empty() && id[0] == '@') {
    uint64_t n = 0;
    auto [p, ec] = std::from_chars(id.data() + 1, id.data() + id.size(), n);
    // Digits must fill the rest of the id: "@12" looks up instance 12, while "@", "@12x" or a
    // number beyond 64 bits finds nothing.
    if (ec != std::errc() || p != id.data() + id.size()) return nullptr;
    if (GameObject* obj = FindByInstanceId(world_.activeScene(), n)) return obj;
    return FindByInstanceId(world_.persistentScene(), n);
  }
  const std::string key(id);
  // The active scene goes first, so its object wins when both scenes use the same level id.
  if (GameObject* obj = world_.activeScene().FindByLevelId(key)) return obj;
  return world_.persistentScene().FindByLevelId(key);
}

std::shared_ptr<const Asset> WorldLoadContext::FindAsset(std::string_view kind, std::string_view name) {
  const std::string k(kind), n(name);
  if (auto asset = world_.activeScene().FindAsset(k, n)) return asset;
  return world_.persistentScene().FindAsset(k, n);
}

std::string ObjectRefText(const GameObject& obj) {
  // Must stay in step with FindObject: once ResolveObject strips the '#', "#@12" arrives there as
  // "@12".
  return obj.levelId().empty() ? "#@" + std::to_string(obj.InstanceId()) : "#" + obj.levelId();
}

namespace detail {

void Expected(const std::string& what, const nlohmann::json& got) {
  throw FieldError("expected " + what + ", got " + ShortJson(got, 60));
}

GameObject* ResolveObject(const nlohmann::json& j, LoadContext& ctx, std::string* typePart) {
  if (!j.is_string()) Expected("a reference \"#id\" or \"#id.Type\"", j);
  const std::string text = j.get<std::string>();
  if (text.size() < 2 || text[0] != '#') Expected("a reference \"#id\" or \"#id.Type\"", j);
  const size_t dot = text.find('.');
  // The first dot splits the text: in "#bed1.HidePlace" it sits at index 5, so the id is the 4
  // characters from index 1, "bed1". An id that itself contains a dot therefore cannot be reached.
  const std::string id = text.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
  const std::string type = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (!typePart && !type.empty()) Expected("a reference to an object (\"#id\")", j);
  if (typePart) *typePart = type;
  GameObject* obj = ctx.FindObject(id);
  if (!obj) throw FieldError("dangling reference: no object with id \"" + id + "\"");
  return obj;
}

Component* ResolveComponent(GameObject& obj, const std::string& typeName, std::type_index wanted) {
  auto& registry = TypeRegistry::Get();
  const std::string wantedName = registry.NameOf(wanted);
  const std::string& who = obj.label();
  // With no type named, the first component in the object's list that is an instance of the wanted
  // type is taken.
  if (typeName.empty()) {
    const TypeInfo* type = registry.Find(wanted);
    if (type)
      for (auto& c : obj.components())
        if (type->isInstance(*c)) return c.get();
    throw FieldError("object \"" + who + "\" has no " + wantedName);
  }
  const TypeInfo* named = registry.Find(typeName);
  if (!named) throw FieldError("unknown type \"" + typeName + "\"");
  Component* c = registry.FindComponent(obj, typeName);
  if (!c) throw FieldError("object \"" + who + "\" has no " + typeName);
  // FieldCodec<Ref<T>> static_casts the result to T, so a component of an unrelated type has to be
  // refused here.
  if (const TypeInfo* type = registry.Find(wanted); type && !type->isInstance(*c))
    throw FieldError(typeName + " is not a " + wantedName);
  return c;
}

Transform* TransformOf(GameObject& obj) { return &obj.transform(); }

std::string TypeNameOf(std::type_index type) {
  // Answered before the registry is asked, because a GameObject is not a component.
  if (type == typeid(GameObject)) return "object";
  return TypeRegistry::Get().NameOf(type);
}

nlohmann::json RefText(const Object* target) {
  if (!target) return nullptr;
  if (auto* obj = dynamic_cast<const GameObject*>(target)) return ObjectRefText(*obj);
  // Whatever is not a GameObject is cast unchecked, so callers may pass just objects and
  // components.
  auto* c = static_cast<const Component*>(target);
  // A transform is written as its object: "#id" reads back as the object's transform.
  if (dynamic_cast<const Transform*>(c)) return ObjectRefText(c->gameObject());
  return ObjectRefText(c->gameObject()) + "." + TypeRegistry::Get().TypeName(*c);
}

}  // namespace detail
}  // namespace engine
