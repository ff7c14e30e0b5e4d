#pragma once
// A light at its object: a point light shining every way, or a spot light along the
// object's forward axis (+Z) with a soft-edged cone, as the player's flashlight. Light
// falls off with the inverse square of the distance and reaches zero at `range`. A
// flickering lamp dips in brightness by a noise of game time, the same on every run.
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

enum class LightType { Point, Spot };

template <> struct EnumNames<LightType> {
  static constexpr std::pair<const char*, int> values[] = {{"point", 0}, {"spot", 1}};
};

class Light : public Component {
 public:
  // Named so because a component entry's own "type" key names the component.
  LightType lightType = LightType::Point;
  // sRGB, as picked.
  Color color{1, 1, 1, 1};
  // Brightness at one metre.
  float intensity = 1;
  // Metres; nothing beyond it is lit.
  float range = 10;
  // The full width of a spot light's cone, degrees; the inner half of it is at full strength.
  float spotAngle = 60;
  // How deep the flickering dips go, 0 (steady) to 1 (dips to black), and how fast they come.
  float flicker = 0;
  float flickerSpeed = 8;
  // Only a spot light casts shadows, and only one per frame: the nearest to the camera.
  bool castShadows = false;

  // The intensity at `time` seconds of game time, flicker applied.
  float IntensityAt(double time) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
