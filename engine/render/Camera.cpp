/*
 * Declares the camera's level fields, builds its view and projection matrices, and maps world
 * points to pixels. An enabled camera adds itself to the world's RenderWorld and leaves it when
 * disabled; the active camera is asked from there. The projection and the screen mapping share one
 * field of view, so markers line up with the drawn scene.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/DisplayOptions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderWorld.h"

namespace engine {

CRYPT_REGISTER_TYPE(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179);
  t.Field("nearClip", &Camera::nearClip).Range(0.001, 100);
  t.Field("farClip", &Camera::farClip).Range(0.01, 100000);
  t.Field("depth", &Camera::depth);
  // Ranges test one value at a time: nearClip 50 with farClip 10 passes both, so the pair is
  // compared here.
  t.Rule([](const Camera& c, LintReport& r) {
    if (c.farClip <= c.nearClip) r.Add("farClip", "is not beyond nearClip");
  });
}

Camera* Camera::Active(World& world) {
  RenderWorld* render = world.Find<RenderWorld>();
  return render ? render->ActiveCamera() : nullptr;
}

Mat4 Camera::ViewMatrix() const { return ViewFromPose(transform().position(), transform().rotation()); }

float Camera::DrawnFieldOfView() const {
  const DisplayOptions* display = world().Find<DisplayOptions>();
  // Zero or less counts as no player setting.
  return display && display->fieldOfView() > 0 ? display->fieldOfView() : fieldOfView;
}

Mat4 Camera::ProjectionMatrix(float aspect) const { return Perspective(DrawnFieldOfView(), aspect, nearClip, farClip); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screen) const {
  const Vec4 clip = ProjectionMatrix(screen.x / screen.y) * ViewMatrix() * Vec4(world, 1);
  const float ahead = glm::dot(world - transform().position(), transform().forward());
  // Behind the camera the projection mirrors; dividing by |w| keeps the point on the side
  // it really lies, which is what off-screen markers need.
  const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
  // Clip y points up and pixels run down, hence the flip: y/w of 1 gives 0, the top edge, and -1
  // gives screen.y.
  return {(clip.x / w * 0.5f + 0.5f) * screen.x, (0.5f - clip.y / w * 0.5f) * screen.y, ahead};
}

void Camera::OnEnable() { world().Get<RenderWorld>().Add(*this); }

void Camera::OnDisable() {
  // Unlike OnEnable, accepts a world that has no RenderWorld.
  if (RenderWorld* render = world().Find<RenderWorld>()) render->Remove(*this);
}

}  // namespace engine
