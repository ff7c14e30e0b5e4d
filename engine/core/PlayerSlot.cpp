#include "engine/core/PlayerSlot.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

void PlayerSlot::NoteTag(GameObject& object) {
  std::erase_if(tagged_, [&](const Ref<GameObject>& t) { return !t || t.get() == &object; });
  if (object.tag() == std::string_view(kPlayerTag)) tagged_.emplace_back(&object);
}

GameObject* PlayerSlot::Find(const Scene& active, const Scene& kept) {
  std::erase_if(tagged_, [](const Ref<GameObject>& t) { return !t; });
  // The active scene before the kept one; in a scene, the object that joined it first,
  // which a walk over the scene's objects meets first.
  const auto rank = [&](const GameObject& obj) { return std::pair(&obj.scene() != &active, obj.sceneOrder()); };
  GameObject* found = nullptr;
  for (const Ref<GameObject>& t : tagged_) {
    GameObject& obj = *t;
    if ((&obj.scene() != &active && &obj.scene() != &kept) || obj.pendingDestroy() || !obj.activeInHierarchy())
      continue;
    if (!found || rank(obj) < rank(*found)) found = &obj;
  }
  return found;
}

}  // namespace engine
