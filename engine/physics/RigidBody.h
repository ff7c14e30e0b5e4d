#pragma once
// A body that physics moves. The colliders on its object and its descendants (down to the
// next RigidBody) make up its shape.
//
// Dynamic (the default): falls and collides, and drives its Transform after each step.
// Kinematic: follows its Transform, pushes dynamic bodies and does not fall.
// Carried: a body whose parent object is not itself part of any rigid body (an item in a
// hand anchor, a padlock on a door swung by clips) follows that parent like a kinematic
// body, whatever its own flag; once detached (SetParent(nullptr)) it simulates again from
// where it is, at rest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyProxy;

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;

  // Switching kinematic off lets the body fall from where it is, with zero velocity.
  void SetKinematic(bool kinematic) { isKinematic = kinematic; }
  // World velocity of the body: simulated, or of its motion when kinematic or carried.
  Vec3 velocity() const;
  // Whether physics moves it now: dynamic and not carried by a parent.
  bool isSimulated() const;
  // Parented under an object that belongs to no rigid body.
  bool carried() const;

  void OnEnable() override;
  void OnDisable() override;
  // A field set by name (the console's `set`) is seen by the next query.
  void OnFieldsChanged() override;

 private:
  friend class Physics;

  BodyProxy* proxy_ = nullptr;  // while the physics world holds this body
};

}  // namespace engine
