#pragma once
// The player of a world: the object the level tags as the player's. The objects carrying
// the tag are noted as their tags are set, so finding the player looks at those few, not at
// every object of the scenes, and costs the same in a menu without a player as in play.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;

// The tag of the player's object in level data, and what rules about "the player" (a
// trigger the player walks into) test a collider's object for.
inline constexpr const char* kPlayerTag = "Player";

class PlayerSlot {
 public:
  // After `object`'s tag changed: it joins the slot's candidates or leaves them.
  void NoteTag(GameObject& object);
  // The object FindWithTag(kPlayerTag) finds: active in the hierarchy, not being destroyed,
  // in the active scene before the kept one, and of several the first to join its scene.
  GameObject* Find(const Scene& active, const Scene& kept);

 private:
  // Every object carrying the tag, in no particular order; destroyed ones read as empty.
  std::vector<Ref<GameObject>> tagged_;
};

}  // namespace engine
