#pragma once
// Placing an object so that its world pose reads back as the very floats it was given.
// Setting a world position under a moved, turned or scaled parent goes through the
// parent's inverse, and reading it back through the parent again usually lands a float
// step or two off; Euler angles drift the same way through the quaternion, even for a
// root. A restored save must read back as it was written, so these search the few local
// values around the plain answer for one that reads back exactly, and keep the plain
// answer when none in reach does.
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Afterwards `t.position()` has the bits of `worldPosition` whenever a local position
// near the plain inverse gives them.
void SetPositionExact(Transform& t, const Vec3& worldPosition);

// Afterwards `t.eulerAngles()` has the bits of `degrees` whenever a local rotation near
// the plain one gives them. Angles that no rotation reads back as (outside [0, 360), a
// pitch between 90 and 270, a roll while looking straight up) keep the plain rotation.
void SetEulerAnglesExact(Transform& t, const Vec3& degrees);

}  // namespace engine
