#pragma once
// A new contact as each of the two objects hears it in OnCollisionEnter. The pointers are
// good for the call only.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
  // The other side: its collider, and its rigid body's object (else the collider's own).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  // This side's velocity minus the other's, as they met: before the contact was resolved.
  Vec3 relativeVelocity{0};
  // A world point of the contact.
  Vec3 point{0};
};

}  // namespace engine
