#pragma once
// A line of text that stands for a sound a player may not hear (docs/audio.md, Captions).
#include <optional>
#include <string>

namespace engine {

struct Caption {
  std::string text;
  // Where the sound is, seen from the listener: degrees, 0 ahead, 90 right, -90 left,
  // 180 behind. None for a sound with no place (music, the interface).
  std::optional<float> bearing;
};

}  // namespace engine
