// Rendering a synthesis description: each layer is source -> filter -> envelope -> gain,
// mixed into one hit; the hit is laid down at each repeat, then normalised and clamped.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Every layer fades out over its last few milliseconds, so a cut-off never clicks.
constexpr double kEndFade = 0.002;

// SplitMix64: small, fast and the same on every platform, unlike the standard distributions.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  float Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 40) * (2.0 / 16777216.0) - 1.0);
  }

 private:
  uint64_t state_;
};

// Band-limits the steps of square and saw waves (polynomial BLEP), which would alias badly.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(SynthSource source, uint64_t seed) : source_(source), noise_(seed) {}
  double Next(double frequency, double sampleRate) {
    switch (source_) {
      case SynthSource::WhiteNoise:
        return noise_.Next();
      case SynthSource::BrownNoise:
        // A leaky integral of white noise; the factor brings it back to about unit peak.
        brown_ = (brown_ + 0.02 * noise_.Next()) / 1.02;
        return 3.5 * brown_;
      default:
        break;
    }
    const double dt = std::min(frequency / sampleRate, 0.5);
    const double t = phase_;
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    switch (source_) {
      case SynthSource::Sine:
        return std::sin(kTwoPi * t);
      case SynthSource::Square: {
        double v = t < 0.5 ? 1.0 : -1.0;
        v += PolyBlep(t, dt);
        v -= PolyBlep(std::fmod(t + 0.5, 1.0), dt);
        return v;
      }
      default:
        return 2 * t - 1 - PolyBlep(t, dt);
    }
  }

 private:
  SynthSource source_;
  Noise noise_;
  double phase_ = 0;
  double brown_ = 0;
};

class Filter {
 public:
  Filter(const SynthFilter& f, double sampleRate) : f_(f), sampleRate_(sampleRate) {}

  double Process(double x, double cutoff) {
    if (f_.type == SynthFilterType::None) return x;
    if (cutoff != cutoff_) Design(cutoff);
    if (f_.model == SynthFilterModel::OnePole) {
      low_ += a_ * (x - low_);
      return f_.type == SynthFilterType::LowPass ? low_ : x - low_;
    }
    // Transposed direct form II: stays well behaved while the coefficients sweep.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  // RBJ audio-cookbook biquads; the band-pass has 0 dB gain at its centre.
  void Design(double cutoff) {
    cutoff_ = cutoff;
    const double w0 = kTwoPi * cutoff / sampleRate_;
    if (f_.model == SynthFilterModel::OnePole) {
      a_ = 1 - std::exp(-w0);
      return;
    }
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2 * f_.q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (f_.type) {
      case SynthFilterType::LowPass:
        b0 = b2 = (1 - cosw) / 2;
        b1 = 1 - cosw;
        break;
      case SynthFilterType::HighPass:
        b0 = b2 = (1 + cosw) / 2;
        b1 = -(1 + cosw);
        break;
      default:
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
  }

  SynthFilter f_;
  double sampleRate_;
  double cutoff_ = -1;
  double a_ = 0, low_ = 0;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

double AdsrLevel(const SynthEnvelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1 - (1 - e.sustain) * t / e.decay;
  return e.sustain;
}

double EnvelopeAt(const SynthEnvelope& e, double t, double length) {
  double level;
  if (e.type == SynthEnvelopeType::Exponential) {
    // ln(1000): down 60 dB after `decay` seconds.
    level = t < e.attack ? t / e.attack : std::exp(-6.907755278982137 * (t - e.attack) / e.decay);
  } else {
    const double releaseAt = std::max(0.0, length - e.release);
    level = t < releaseAt || e.release <= 0 ? AdsrLevel(e, t)
                                            : AdsrLevel(e, releaseAt) * std::max(0.0, 1 - (t - releaseAt) / e.release);
  }
  return level * std::clamp((length - t) / kEndFade, 0.0, 1.0);
}

// Exponential sweep from `from` to `to` as u goes from 0 to 1: even in pitch.
double Sweep(double from, double to, double u) { return from == to ? from : from * std::pow(to / from, u); }

size_t Samples(double seconds, int sampleRate) { return static_cast<size_t>(std::llround(seconds * sampleRate)); }

void RenderLayer(const SynthLayer& layer, uint64_t seed, int sampleRate, std::vector<float>& out) {
  const size_t first = Samples(layer.start, sampleRate);
  if (first >= out.size() || layer.length <= 0) return;
  const size_t count = std::min(Samples(layer.length, sampleRate), out.size() - first);
  const double rate = sampleRate;
  Oscillator osc(layer.source, seed);
  Filter filter(layer.filter, rate);
  const bool sweeps = layer.filter.cutoff != layer.filter.cutoffEnd;
  double cutoff = layer.filter.cutoff;
  for (size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / rate;
    const double u = t / layer.length;
    // A swept filter is redesigned every 16 samples: smooth to the ear, far cheaper.
    if (sweeps && n % 16 == 0) cutoff = Sweep(layer.filter.cutoff, layer.filter.cutoffEnd, u);
    const double x = osc.Next(Sweep(layer.frequency, layer.frequencyEnd, u), rate);
    const double y = filter.Process(x, cutoff) * EnvelopeAt(layer.envelope, t, layer.length) * layer.gain;
    out[first + n] += static_cast<float>(y);
  }
}

}  // namespace

AudioClip RenderSynth(const SynthDescription& d) {
  std::vector<float> hit(std::max<size_t>(1, Samples(d.duration, d.sampleRate)), 0.0f);
  for (size_t i = 0; i < d.layers.size(); ++i)
    // Each layer draws its own noise, so adding a layer leaves the others as they were.
    RenderLayer(d.layers[i], d.seed * 0x100000001B3ull + i, d.sampleRate, hit);

  AudioClip clip;
  clip.sampleRate = d.sampleRate;
  const size_t interval = Samples(d.repeatInterval, d.sampleRate);
  clip.samples.assign(hit.size() + static_cast<size_t>(d.repeatCount - 1) * interval, 0.0f);
  for (int r = 0; r < d.repeatCount; ++r)
    for (size_t n = 0; n < hit.size(); ++n) clip.samples[static_cast<size_t>(r) * interval + n] += hit[n];

  float scale = d.gain;
  if (d.normalize) {
    float peak = 0;
    for (float v : clip.samples) peak = std::max(peak, std::abs(v));
    if (peak > 0) scale *= *d.normalize / peak;
  }
  for (float& v : clip.samples) v = std::clamp(v * scale, -1.0f, 1.0f);
  return clip;
}

}  // namespace engine
