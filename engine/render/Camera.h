#pragma once
// The eye the scene is drawn from: at its object, looking along the object's forward
// axis (+Z) with +Y up. Of all enabled cameras on active objects the one with the highest
// `depth` draws; between equal depths the one enabled last, so switching a second camera
// on (a cut-scene camera) takes over and switching it off hands back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  // Vertical, degrees.
  float fieldOfView = 60;
  // Metres.
  float nearClip = 0.05f;
  float farClip = 60;
  int depth = 0;

  // The camera that draws, or nullptr when none is enabled.
  static Camera* Active(World& world);

  Mat4 ViewMatrix() const;
  // The player's field of view (DisplayOptions) where one is set, else the camera's own.
  float DrawnFieldOfView() const;
  // `aspect` is width over height.
  Mat4 ProjectionMatrix(float aspect) const;
  // Where a world point appears: x and y in pixels of a `screen`-sized view from the
  // top-left corner (y down), z the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
