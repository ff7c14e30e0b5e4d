#pragma once
// The base of every collider: a shape on a game object, at `center` in the object's own
// space. A collider without a RigidBody is static; the object's layer decides which queries
// and collisions see it. Triggers report overlaps instead of blocking.
//
// A collider joins the physics world when it is enabled on an active object and leaves it
// when disabled, deactivated or destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class RigidBody;
struct ColliderProxy;

class Collider : public Component {
 public:
  ~Collider() override;

  Vec3 center{0};
  bool isTrigger = false;
  // Static, solid colliders with this set make up the walkable world of the navmesh.
  bool navigation = true;

  // The rigid body this collider belongs to: on its own object or an ancestor's.
  RigidBody* attachedRigidBody() const;

  // Appends the shape as world-space triangles (three indices per triangle).
  virtual void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

  // The shape at the object's present scale; a collider without one takes no part in physics.
  virtual ColliderShape Shape() const { return {}; }
  // Where the shape sits: `center` carried by the object, and the object's rotation.
  virtual Vec3 WorldCenter() const;
  virtual Quat WorldRotation() const;

  void OnEnable() override;
  void OnDisable() override;
  // A field set by name (the console's `set`) is seen by the next query.
  void OnFieldsChanged() override { ShapeChanged(); }

 protected:
  // For setters of the fields that make the shape or place it: physics reads the collider
  // again before its next query. (Physics reads a collider when it joins and whenever its
  // Transform moves.)
  void ShapeChanged();

 private:
  friend class Physics;
  ColliderProxy* proxy_ = nullptr;  // while the physics world holds this collider
};

}  // namespace engine
