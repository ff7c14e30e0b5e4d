#include "engine/ui/OffscreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;
}

Indicator ComputeIndicator(const Vec3& worldPoint, const Mat4& viewProjection, const Vec2& screen, float margin) {
  const Vec4 clip = viewProjection * Vec4(worldPoint, 1.0f);
  const Vec2 centre = screen * 0.5f;
  Indicator out;
  if (clip.w > kEpsilon) {
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    if (std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f) {
      out.position = {centre.x + ndc.x * centre.x, centre.y - ndc.y * centre.y};
      out.onScreen = true;
      return out;
    }
  }
  // Off screen: the direction from the centre, in pixels with y down. Behind the camera the
  // division by w would mirror it, so only the sign-safe |w| is used.
  Vec2 dir = Vec2(clip.x, -clip.y) / std::max(std::abs(clip.w), kEpsilon) * centre;
  if (glm::length(dir) < kEpsilon) dir = {0, 1};
  const Vec2 half = glm::max(centre - Vec2(margin), Vec2(0));
  const float sx = std::abs(dir.x) > kEpsilon ? half.x / std::abs(dir.x) : std::numeric_limits<float>::infinity();
  const float sy = std::abs(dir.y) > kEpsilon ? half.y / std::abs(dir.y) : std::numeric_limits<float>::infinity();
  out.position = centre + dir * std::min(sx, sy);
  out.angle = std::atan2(dir.y, dir.x) * kRad2Deg;
  if (out.angle <= -180.0f) out.angle += 360.0f;  // straight left reads 180, whatever the sign of zero
  return out;
}

Mat4 PerspectiveViewProjection(const Transform& camera, float verticalFovDegrees, float aspect, float nearClip,
                               float farClip) {
  // +X right, +Y up, +Z forward is a left-handed frame: w is the distance along forward.
  const Mat4 projection = glm::perspectiveLH_NO(verticalFovDegrees * kDeg2Rad, aspect, nearClip, farClip);
  const Mat4 cameraPose = glm::translate(Mat4(1.0f), camera.position()) * glm::mat4_cast(camera.rotation());
  return projection * glm::inverse(cameraPose);
}

std::optional<Indicator> OffscreenIndicator::Compute(const Mat4& viewProjection, const Vec2& screenSize,
                                                     float margin) const {
  const Indicator marker = ComputeIndicator(transform().position(), viewProjection, screenSize, margin);
  if (offScreenOnly && marker.onScreen) return std::nullopt;
  return marker;
}

void OffscreenIndicator::JoinSystems() { world().RosterOf<OffscreenIndicator>().Add(*this); }

CRYPT_REGISTER_TYPE(OffscreenIndicator) {
  t.Field("color", &OffscreenIndicator::color);
  t.Field("icon", &OffscreenIndicator::icon);
  t.Field("offScreenOnly", &OffscreenIndicator::offScreenOnly);
}

}  // namespace engine
