#pragma once
// A sound a level declares: mono samples at one rate, read from a WAV file or rendered
// from a synthesis description when the level loads (docs/audio.md has the format).
#include <string>
#include <vector>

#include "engine/reflect/LoadContext.h"

namespace engine {

struct AudioClip : Asset {
  static constexpr const char* kAssetKind = "sound";
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, nominally in [-1, 1]
  // What a player who cannot hear it reads while it plays within earshot ("Footsteps");
  // empty for sounds that tell the player nothing they need.
  std::string caption;

  // Seconds.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace engine
