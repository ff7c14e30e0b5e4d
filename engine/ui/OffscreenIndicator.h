#pragma once
// A marker for an object the player should find: over the object while it is on screen,
// at the screen edge pointing towards it while it is off screen or behind the camera.
// Shown while the component is enabled; UiSystem draws it with the camera it is given.
#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Transform;

struct Indicator {
  // Pixels, top-left origin, y down.
  Vec2 position{0};
  // The arrow's direction in degrees on the screen: 0 points right, 90 down, -90 up,
  // 180 left; within (-180, 180]. Over an object on screen the arrow points down at it (90).
  float angle = 90;
  bool onScreen = false;
};

// The marker for a world point. `viewProjection` maps world points to clip space with w > 0
// in front of the camera and x, y / w in [-1, 1] on screen (+y up). Off-screen markers sit
// `margin` pixels inside the screen edge, on the line from the screen centre towards the
// target; a target right behind the camera is marked at the bottom edge.
Indicator ComputeIndicator(const Vec3& worldPoint, const Mat4& viewProjection, const Vec2& screenSize, float margin);

// A view-projection for a camera at `camera`'s pose looking along its forward (+Z), in the
// convention ComputeIndicator expects.
Mat4 PerspectiveViewProjection(const Transform& camera, float verticalFovDegrees, float aspect, float nearClip,
                               float farClip);

class OffscreenIndicator : public Component {
 public:
  Color color;
  std::shared_ptr<const Sprite> icon;
  // Hide the marker while the object is on screen.
  bool offScreenOnly = false;

  // The marker for this object's position; none when offScreenOnly and it is on screen.
  std::optional<Indicator> Compute(const Mat4& viewProjection, const Vec2& screenSize, float margin) const;

 protected:
  // Into the world's roster of OffscreenIndicators, which the interface draws from.
  void JoinSystems() override;
};

}  // namespace engine
