/*
 * Advances an angle by frame time and places the object on the matching point of the circle,
 * computed afresh from the target's current position so that the camera follows a moving target.
 */
#include "game/frontend/AutoCameraOrbit.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
constexpr float kFullTurn = 360;
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

void AutoCameraOrbit::Update() {
  if (!target) return;
  angle += orbitSpeed * world().time().deltaTime();
  // One subtraction wraps one turn: 365 becomes 5.
  if (angle >= kFullTurn) angle -= kFullTurn;
  const float r = angle * kRadiansPerDegree;
  const engine::Vec3 centre = target->position();
  // Angle 0 lies on the target's +Z side and 90 on its +X side.
  transform().SetPosition(centre + engine::Vec3(distance * std::sin(r), height, distance * std::cos(r)));
  transform().LookAt(centre);
}

CRYPT_REGISTER_TYPE(AutoCameraOrbit) {
  t.Field("target", &AutoCameraOrbit::target);
  t.Field("distance", &AutoCameraOrbit::distance);
  t.Field("height", &AutoCameraOrbit::height);
  t.Field("orbitSpeed", &AutoCameraOrbit::orbitSpeed);
  t.Field("angle", &AutoCameraOrbit::angle);
}

}  // namespace game
