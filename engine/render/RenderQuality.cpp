#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/render/RenderView.h"

namespace engine {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

}  // namespace

std::optional<RenderQuality> ParseRenderQuality(std::string_view text) {
  for (RenderQuality q : {RenderQuality::Auto, RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
    if (text == RenderQualityName(q)) return q;
  return std::nullopt;
}

const char* RenderQualityName(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Auto: return "auto";
    case RenderQuality::Low: return "low";
    case RenderQuality::Medium: return "medium";
    case RenderQuality::High: return "high";
  }
  return "auto";
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
  for (std::string_view software : {"llvmpipe", "softpipe", "swiftshader", "software", "basic render driver"})
    if (ContainsIgnoringCase(glRenderer, software)) return true;
  return false;
}

RenderQuality QualityForRenderer(std::string_view glRenderer) {
  // Every pixel of a software rasteriser is shaded on the CPU the game also runs on.
  return IsSoftwareRenderer(glRenderer) ? RenderQuality::Low : RenderQuality::High;
}

QualitySettings SettingsFor(RenderQuality quality, std::string_view glRenderer) {
  if (quality == RenderQuality::Auto) quality = QualityForRenderer(glRenderer);
  QualitySettings settings;
  switch (quality) {
    case RenderQuality::Low: settings = {quality, 0, 1, 512, 4, 0.5f, true}; break;
    case RenderQuality::Medium: settings = {quality, 2, 4, 1024, 6, 0.75f, false}; break;
    default: settings = {RenderQuality::High, 4, 8, 1024, kMaxLightsPerDraw, 1.0f, false}; break;
  }
  // A software rasteriser shades every sample and filters every anisotropic tap on the
  // CPU, each several times the cost of the whole frame without: no tier asks it for them.
  if (IsSoftwareRenderer(glRenderer)) {
    settings.samples = 0;
    settings.anisotropy = 1;
  }
  return settings;
}

}  // namespace engine
