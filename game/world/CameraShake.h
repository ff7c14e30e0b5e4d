#pragma once
// Jitters its object (usually a camera) for half a second around where it stood when the
// shake began, then switches its companion object off. A shake started during another
// takes the shaken position as its rest, so the object ends up there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  // The rest position: the local position when the last shake began.
  engine::Vec3 originalPos{0};
  // Switched off when a shake ends.
  engine::Ref<engine::GameObject> TempObject;

  void Shake(float amplitude);
  engine::Sequence ShakeRoutine(float amplitude);
};

}  // namespace game
