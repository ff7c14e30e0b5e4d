#include "game/world/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"

namespace game {

namespace {
constexpr float kShakeSeconds = 0.5f;
}  // namespace

void CameraShake::Shake(float amplitude) {
  originalPos = transform().localPosition();
  StartSequence(ShakeRoutine(amplitude));
}

engine::Sequence CameraShake::ShakeRoutine(float amplitude) {
  // Counted in frame time: a frozen game holds the shake where it is.
  float elapsed = 0;
  while (elapsed < kShakeSeconds) {
    // Read each frame from the field, so a later shake moves the rest of this one too.
    transform().SetLocalPosition(originalPos + world().random().InsideUnitSphere() * amplitude);
    elapsed += world().time().deltaTime();
    co_await engine::NextFrame{};
  }
  if (TempObject) TempObject->SetActive(false);
  else ReportLevelFault(*this, "TempObject is not set; nothing is switched off after the shake");
  transform().SetLocalPosition(originalPos);
}

CRYPT_REGISTER_TYPE(CameraShake) {
  t.Field("originalPos", &CameraShake::originalPos);
  t.Field("TempObject", &CameraShake::TempObject).Required();
  t.Method("Shake", &CameraShake::Shake);
}

}  // namespace game
