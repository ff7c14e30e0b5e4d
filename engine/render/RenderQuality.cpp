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

RenderQuality QualityForRenderer(std::string_view glRenderer) {
  // Every pixel of a software rasteriser is shaded on the CPU the game also runs on.
  for (std::string_view software : {"llvmpipe", "softpipe", "swiftshader", "software", "basic render driver"})
    if (ContainsIgnoringCase(glRenderer, software)) return RenderQuality::Low;
  return RenderQuality::High;
}

QualitySettings SettingsFor(RenderQuality quality, std::string_view glRenderer) {
  if (quality == RenderQuality::Auto) quality = QualityForRenderer(glRenderer);
  switch (quality) {
    case RenderQuality::Low: return {quality, 0, 1, 512, 4, 0.5f};
    case RenderQuality::Medium: return {quality, 0, 4, 1024, 6, 0.75f};
    default: return {RenderQuality::High, 4, 8, 1024, kMaxLightsPerDraw, 1.0f};
  }
}

}  // namespace engine
