#pragma once
// The objects of a world by tag, noted as their tags are set, so that finding the object
// with a tag (the player's, above all) looks at the few that carry it, not at every object
// of the scenes, and costs the same in a menu without a player as in play.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;

class TagIndex {
 public:
  // After `object`'s tag changed from `before`: it leaves that tag's objects and joins its
  // new tag's.
  void NoteTag(GameObject& object, const std::string& before);
  // What a walk over `active`, then `kept`, for an object with `tag` finds: active in the
  // hierarchy, not being destroyed, in the active scene before the kept one, and of several
  // the first to join its scene.
  GameObject* Find(const std::string& tag, const Scene& active, const Scene& kept);

 private:
  // Each tag's objects, in no particular order; destroyed ones read as empty.
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> tagged_;
};

}  // namespace engine
