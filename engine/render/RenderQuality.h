#pragma once
// How much the renderer spends on a frame. Three tiers trade multisampling, texture
// filtering, shadow detail, lights per object and the resolution the scene is drawn at
// (upscaled sharply, with the interface always at full resolution) for frame time. `Auto`
// picks by the GL renderer: a software rasteriser (Mesa's llvmpipe or softpipe,
// SwiftShader, Windows' WARP, Apple's software renderer) gets the lowest tier, a GPU the
// highest.
#include <optional>
#include <string_view>

namespace engine {

enum class RenderQuality { Auto, Low, Medium, High };

// The preference that keeps the player's choice: "auto", "low", "medium" or "high".
inline constexpr const char* kRenderQualityKey = "RenderQuality";

struct QualitySettings {
  RenderQuality tier;
  int samples;        // multisampling; 0 for none
  int anisotropy;     // 1 for none
  int shadowSize;     // texels a side
  int lightsPerDraw;  // at most kMaxLightsPerDraw
  float renderScale;  // of the window's pixels, in (0, 1]
  bool cheapShading;  // one surface sample and one shadow tap a pixel
};

// "auto", "low", "medium", "high"; anything else is nullopt.
std::optional<RenderQuality> ParseRenderQuality(std::string_view text);
const char* RenderQualityName(RenderQuality quality);

// Whether GL_RENDERER names a software rasteriser.
bool IsSoftwareRenderer(std::string_view glRenderer);

// The tier `Auto` means on the GL renderer named by GL_RENDERER.
RenderQuality QualityForRenderer(std::string_view glRenderer);

// The settings of a tier on `glRenderer`; `Auto` resolves with it. A software renderer
// gets neither multisampling nor anisotropic filtering on any tier.
QualitySettings SettingsFor(RenderQuality quality, std::string_view glRenderer = {});

}  // namespace engine
