/*
 * Copies an object tree in passes. CopyTree first makes the objects, inactive, and records each
 * original beside its copy; then their components are made through the registry; last, each field
 * is written to JSON from the original and read back into the copy. CopyContext resolves the
 * references met in that last pass, so the objects and components must all exist by then. The root
 * gets its active flag only at the end.
 */
#include "engine/reflect/Instantiate.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Resolves "#@N" of an original in the tree to its copy, anything else in the world.
class CopyContext : public LoadContext {
 public:
  CopyContext(World& world, const std::unordered_map<std::string, GameObject*>& copies)
      : world_(world), copies_(copies) {}
  GameObject* FindObject(std::string_view id) override {
    if (auto it = copies_.find(std::string(id)); it != copies_.end()) return it->second;
    return world_.FindObject(id);
  }
  std::shared_ptr<const Asset> FindAsset(std::string_view kind, std::string_view name) override {
    return world_.FindAsset(kind, name);
  }

 private:
  WorldLoadContext world_;
  // Held by reference, so the map must outlive the context.
  const std::unordered_map<std::string, GameObject*>& copies_;
};

GameObject& CopyTree(const GameObject& original, Scene& scene, Transform* parent,
                     std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  GameObject& copy = scene.CreateObject(original.name());
  copy.SetActive(false);  // woken once every field is set
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.SetTraced(original.traced());
  if (parent) copy.transform().SetParent(parent, false);
  const Transform& t = original.transform();
  copy.transform().SetLocalPosition(t.localPosition());
  copy.transform().SetLocalRotation(t.localRotation());
  copy.transform().SetLocalScale(t.localScale());
  pairs.emplace_back(&original, &copy);
  for (GameObject* child : original.ChildObjects()) {
    GameObject& c = CopyTree(*child, scene, &copy.transform(), pairs);
    // The child's own flag can be restored already, because the root above it is still inactive.
    c.SetActive(child->activeSelf());
  }
  return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : original.scene();
  auto& registry = TypeRegistry::Get();
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  GameObject& root = CopyTree(original, scene, parent, pairs);
  // CopyTree gave the root the original's local pose, which may be relative to a parent that the
  // copy does not have, so the world pose is set over it. The scale stays the local one.
  if (!parent) root.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());

  std::unordered_map<std::string, GameObject*> copies;
  for (auto& [from, to] : pairs) {
    // ObjectRefText writes the level id when there is one and "@N" otherwise, so both spellings
    // must lead to the copy: an original with instance id 42 and level id "door" is entered as
    // "@42" and as "door".
    copies["@" + std::to_string(from->InstanceId())] = to;
    if (!from->levelId().empty()) copies[from->levelId()] = to;
  }

  // Make every component first, so references between copies resolve.
  std::vector<std::pair<const Component*, Component*>> components;
  for (auto& [from, to] : pairs) {
    for (size_t i = 1; i < from->components().size(); ++i) {
      const Component& c = *from->components()[i];
      const TypeInfo* type = registry.Of(c);
      if (!type || !type->create) {
        scene.world().log().Error("Instantiate: \"", from->name(),
                                  "\" has a component of an unregistered type; it is not copied");
        continue;
      }
      Component& made = to->AddComponent(type->create());
      made.SetEnabled(c.enabled());
      components.emplace_back(&c, &made);
    }
  }
  CopyContext ctx(scene.world(), copies);
  for (auto& [from, to] : components) {
    for (const FieldInfo* field : registry.Of(*from)->AllFields()) {
      try {
        // The value passes through the field's own reader, range check included. One that fails is
        // logged, and the loop goes on with the next field.
        field->read(*to, field->write(*from), ctx);
      } catch (const FieldError& e) {
        scene.world().log().Error("Instantiate: ", registry.TypeName(*from), ".", field->name, ": ", e.what());
      }
    }
  }
  root.SetActive(original.activeSelf());
  return root;
}

}  // namespace engine
