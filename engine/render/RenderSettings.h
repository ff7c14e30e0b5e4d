#pragma once
// A scene's look, from the "render" section of its settings:
//   "render": { "ambient": [r, g, b], "fogColor": [r, g, b], "fogDensity": 0.08 }
// Colours are sRGB. Fog is exponential-squared: a surface d metres away keeps
// exp(-(density * d)^2) of its own colour; the rest is fog, and the sky is all fog.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace engine {

struct RenderSettings {
  // Light everywhere, so that unlit shapes still read (about 0.03 in linear light).
  Color ambient{0.2f, 0.2f, 0.22f, 1};
  Color fogColor{0.07f, 0.08f, 0.1f, 1};
  float fogDensity = 0.08f;
};

// Reads a "render" section over the defaults. A value that does not fit keeps its default
// and is named in `error` (empty when all is well); keys it does not know are named too.
RenderSettings ReadRenderSettings(const nlohmann::json& section, std::string& error);

}  // namespace engine
