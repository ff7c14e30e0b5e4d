#include "engine/core/TagIndex.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

void TagIndex::NoteTag(GameObject& object, const std::string& before) {
  if (auto it = tagged_.find(before); it != tagged_.end())
    std::erase_if(it->second, [&](const Ref<GameObject>& t) { return !t || t.get() == &object; });
  tagged_[object.tag()].emplace_back(&object);
}

GameObject* TagIndex::Find(const std::string& tag, const Scene& active, const Scene& kept) {
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  std::erase_if(it->second, [](const Ref<GameObject>& t) { return !t; });
  // The active scene before the kept one; in a scene, the object that joined it first,
  // which a walk over the scene's objects meets first.
  const auto rank = [&](const GameObject& obj) { return std::pair(&obj.scene() != &active, obj.sceneOrder()); };
  GameObject* found = nullptr;
  for (const Ref<GameObject>& t : it->second) {
    GameObject& obj = *t;
    if ((&obj.scene() != &active && &obj.scene() != &kept) || obj.pendingDestroy() || !obj.activeInHierarchy())
      continue;
    if (!found || rank(obj) < rank(*found)) found = &obj;
  }
  return found;
}

}  // namespace engine
