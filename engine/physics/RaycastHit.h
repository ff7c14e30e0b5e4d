#pragma once
// The nearest thing a ray or sphere cast met.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  // Along the (normalised) direction: to the point for a ray, to the sphere's centre for a sphere cast.
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
  // The rigid body's object when the collider has one (on its object or an ancestor), else the collider's.
  GameObject* gameObject = nullptr;
};

}  // namespace engine
