#pragma once
// Small physics worlds for the tests: boxes, bodies, a character capsule walked by a
// component, and a component that counts the physics calls its object hears.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {

class Listener : public Component {
 public:
  int enters = 0;
  int exits = 0;
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
  void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};

// Calls SimpleMove every frame while `walking`.
class Walker : public Component {
 public:
  Vec3 velocity{0};
  bool walking = true;
  void Update() override {
    if (walking) GetComponent<CharacterCapsule>()->SimpleMove(velocity);
  }
};

struct PhysicsWorld : TestWorld {
  Scene& scene() { return world->activeScene(); }
  Physics& physics() { return world->Get<Physics>(); }

  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, Transform* parent = nullptr) {
    GameObject& obj = scene().CreateObject(name, parent);
    obj.transform().SetPosition(position);
    auto& box = obj.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A 20 m square floor whose top is at y = 0.
  BoxCollider& Floor() { return Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
  RigidBody& Body(GameObject& obj, bool kinematic) {
    auto& body = obj.AddComponent<RigidBody>();
    body.isKinematic = kinematic;
    return body;
  }
  // A 2 m capsule whose bottom is at `feet`.
  CharacterCapsule& Capsule(const Vec3& feet) {
    GameObject& obj = scene().CreateObject("player");
    obj.transform().SetPosition(feet + Vec3(0, 1, 0));
    return obj.AddComponent<CharacterCapsule>();
  }
  Walker& Walk(CharacterCapsule& capsule, const Vec3& velocity) {
    auto& walker = capsule.gameObject().AddComponent<Walker>();
    walker.velocity = velocity;
    return walker;
  }
  // The capsule's bottom: its object sits at its middle.
  static Vec3 Feet(const CharacterCapsule& c) { return c.transform().position() - Vec3(0, 1, 0); }
};

}  // namespace engine::testing
