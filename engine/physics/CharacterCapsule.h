#pragma once
// The player's body: an upright capsule moved by SimpleMove, which walks, slides along
// walls, steps up ledges up to `stepOffset`, stands on slopes up to `slopeLimit` degrees and
// falls under gravity. It keeps `skinWidth` between itself and what it stands on or walks
// against. Static and kinematic colliders block it; triggers, dynamic bodies (which it
// pushes aside) and the colliders of its own object tree do not. Rays, sphere casts and
// trigger volumes see it like any collider; it is never a trigger itself.
//
// It moves only in SimpleMove: a frame without a call leaves it where it is, gravity and all.
#include "engine/physics/Collider.h"

namespace engine {

class CharacterCapsule : public Collider {
 public:
  CharacterCapsule() { navigation = false; }

  float height = 2;
  float radius = 0.5f;
  float stepOffset = 0.3f;
  float slopeLimit = 45;
  float skinWidth = 0.08f;

  // Moves by `velocity` (its vertical part ignored) over this frame's scaled time, plus the
  // fall gathered while airborne (9.81 m/s², cleared on the ground).
  void SimpleMove(const Vec3& velocity);
  // Ended the last move standing on walkable ground.
  bool isGrounded() const { return grounded_; }
  // The motion the last move made, divided by its time; y < 0 while falling.
  Vec3 velocity() const { return velocity_; }
  // Crouching changes these at run time; the physics shape follows.
  void SetHeight(float value) {
    height = value;
    ShapeChanged();
  }
  void SetCenter(const Vec3& value) {
    center = value;
    ShapeChanged();
  }

  ColliderShape Shape() const override;
  // Upright whatever the object's rotation; `center` is offset in world axes.
  Vec3 WorldCenter() const override;
  Quat WorldRotation() const override { return Identity(); }
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0;
  Vec3 velocity_{0};
};

}  // namespace engine
