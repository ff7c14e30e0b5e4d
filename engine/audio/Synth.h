#pragma once
// The sound synthesiser: a small description of layered oscillators and noise, shaped by
// envelopes and filters, rendered once when a level loads. Seeded, so the same
// description always gives the same samples. docs/audio.md describes every key.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class SynthSource { WhiteNoise, BrownNoise, Sine, Square, Saw };
enum class SynthEnvelopeType { Adsr, Exponential };
enum class SynthFilterType { None, LowPass, HighPass, BandPass };
enum class SynthFilterModel { OnePole, Biquad };

struct SynthEnvelope {
  SynthEnvelopeType type = SynthEnvelopeType::Adsr;
  float attack = 0.005f;
  // ADSR: seconds from the peak to the sustain level. Exponential: seconds to fall by 60 dB.
  float decay = 0;
  float sustain = 1;
  float release = 0.005f;
};

struct SynthFilter {
  SynthFilterType type = SynthFilterType::None;
  SynthFilterModel model = SynthFilterModel::Biquad;
  float cutoff = 1000;
  float cutoffEnd = 1000;  // swept exponentially over the layer
  float q = 0.7071f;
};

struct SynthLayer {
  SynthSource source = SynthSource::Sine;
  float frequency = 440;
  float frequencyEnd = 440;  // glided exponentially over the layer
  SynthEnvelope envelope;
  SynthFilter filter;
  float gain = 1;
  float start = 0;   // seconds into the sound
  float length = 0;  // seconds
};

struct SynthDescription {
  int sampleRate = 44100;
  float duration = 0;  // seconds of one hit
  uint64_t seed = 1;
  int repeatCount = 1;             // hits in all
  float repeatInterval = 0;        // seconds from one hit's start to the next
  std::optional<float> normalize;  // peak level after mixing
  float gain = 1;
  std::vector<SynthLayer> layers;
};

// Checks every key; a FieldError names the bad key ("synth.layers[1].filter.cutoff") and
// what was expected.
SynthDescription ParseSynth(const nlohmann::json& synth);

AudioClip RenderSynth(const SynthDescription& description);

}  // namespace engine
