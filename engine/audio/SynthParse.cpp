// Reading and checking a synthesis description.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/ShortJson.h"

namespace engine {

namespace {

using nlohmann::json;

// Bounds one hit and also the repeat interval, the decay times and a layer's length; kMaxTotal
// bounds all the hits together. Three hits of 60 s spaced 60 s apart pass the first limit but make
// 180 s, so they fail the second.
constexpr float kMaxDuration = 60;
constexpr float kMaxTotal = 120;
constexpr int kMaxLayers = 16;
constexpr int kMaxRepeats = 64;

std::string Shown(const json& j) { return ShortJson(j, 40); }

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// One JSON object of the description, read key by key; unread keys are reported as unknown.
class Keys {
 public:
  Keys(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    // Tests path_ rather than path, which has just been moved from. Only a reference to the JSON
    // is kept, so it must outlive this reader.
    if (!j.is_object()) Fail(path_, "expected an object, got " + Shown(j));
  }

  // Being noreturn, it lets Need and Choice end on a failure without returning a value.
  [[noreturn]] static void Fail(const std::string& key, const std::string& what) {
    throw FieldError(key + ": " + what);
  }
  std::string Path(const std::string& key) const { return path_ + "." + key; }

  // Notes the key even when it is absent, so that Done counts it as known and can list it as
  // expected. Null means absent; a key holding JSON null still gives a pointer.
  const json* Find(const std::string& key) {
    used_.push_back(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  const json& Need(const std::string& key, const std::string& what) {
    const json* v = Find(key);
    if (!v) Fail(Path(key), "missing; expected " + what);
    return *v;
  }

  float Range(const std::string& key, const json& v, float lo, float hi, bool openLow, const std::string& noun) {
    const std::string what = noun + " from " + Number(lo) + (openLow ? " (exclusive)" : "") + " to " + Number(hi);
    if (!v.is_number()) Fail(Path(key), "expected " + what + ", got " + Shown(v));
    // Compared in double, before narrowing: 60.000001 is refused against a limit of 60, though as
    // a float it would round to 60.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi || (openLow && d <= lo))
      Fail(Path(key), "expected " + what + ", got " + Shown(v));
    return static_cast<float>(d);
  }
  // The default is returned unchecked and only when the key is absent. A null or a value of the
  // wrong type is an error, not a request for the default.
  float Optional(const std::string& key, float def, float lo, float hi, const std::string& noun, bool openLow = false) {
    const json* v = Find(key);
    return v ? Range(key, *v, lo, hi, openLow, noun) : def;
  }
  float Required(const std::string& key, float lo, float hi, const std::string& noun, bool openLow = false) {
    const json& v = Need(key, noun);
    return Range(key, v, lo, hi, openLow, noun);
  }

  // Without a default the key is required. A value that is not a string, or matches no name
  // exactly, fails even where a default exists.
  template <class E>
  E Choice(const std::string& key, std::initializer_list<std::pair<const char*, E>> options, std::optional<E> def) {
    std::string names;
    for (auto& [name, value] : options) names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    const json* v = Find(key);
    if (!v) {
      if (def) return *def;
      Fail(Path(key), "missing; expected one of " + names);
    }
    if (v->is_string())
      for (auto& [name, value] : options)
        if (v->get<std::string>() == name) return value;
    Fail(Path(key), "expected one of " + names + ", got " + Shown(*v));
  }

  // Every key of the object must have been asked for.
  void Done() const {
    // Call this last, since a key not yet asked for counts as unknown. Readers ask only for keys
    // that apply, so "color" on a sine layer is refused rather than ignored.
    for (auto& [key, value] : j_.items())
      if (std::find(used_.begin(), used_.end(), key) == used_.end()) {
        std::string known;
        for (const auto& k : used_) known += std::string(known.empty() ? "" : ", ") + "\"" + k + "\"";
        Fail(Path(key), "unknown key (expected " + known + ")");
      }
  }

 private:
  const json& j_;
  std::string path_;
  std::vector<std::string> used_;
};

SynthEnvelope ReadEnvelope(const json& j, const std::string& path) {
  Keys k(j, path);
  SynthEnvelope e;
  // Read first, because the type decides which other keys are asked for: "sustain" or "release" on
  // an "exp" envelope ends as an unknown key.
  e.type = k.Choice<SynthEnvelopeType>(
      "type", {{"adsr", SynthEnvelopeType::Adsr}, {"exp", SynthEnvelopeType::Exponential}}, SynthEnvelopeType::Adsr);
  e.attack = k.Optional("attack", e.type == SynthEnvelopeType::Adsr ? e.attack : 0.001f, 0, 10, "a time in seconds");
  if (e.type == SynthEnvelopeType::Adsr) {
    e.decay = k.Optional("decay", 0, 0, kMaxDuration, "a time in seconds");
    e.sustain = k.Optional("sustain", 1, 0, 1, "a level");
    e.release = k.Optional("release", e.release, 0, 10, "a time in seconds");
  } else {
    // Required and above zero because the exponential envelope divides by it at render time. ADSR
    // may have a decay of 0, as its decay stage is then skipped.
    e.decay = k.Required("decay", 0, kMaxDuration, "a time in seconds (to fall by 60 dB)", true);
    e.sustain = 0;
    e.release = 0;
  }
  k.Done();
  return e;
}

SynthFilter ReadFilter(const json& j, const std::string& path, int sampleRate) {
  Keys k(j, path);
  SynthFilter f;
  // No default: a filter object must name its type. A layer goes unfiltered by leaving out the
  // whole "filter" key, which keeps SynthFilterType::None.
  f.type = k.Choice<SynthFilterType>("type",
                                     {{"lowpass", SynthFilterType::LowPass},
                                      {"highpass", SynthFilterType::HighPass},
                                      {"bandpass", SynthFilterType::BandPass}},
                                     std::nullopt);
  f.model = k.Choice<SynthFilterModel>("model",
                                       {{"biquad", SynthFilterModel::Biquad}, {"onePole", SynthFilterModel::OnePole}},
                                       SynthFilterModel::Biquad);
  if (f.model == SynthFilterModel::OnePole && f.type == SynthFilterType::BandPass)
    Keys::Fail(k.Path("model"), "a one-pole filter is \"lowpass\" or \"highpass\"; a \"bandpass\" needs \"biquad\"");
  // Biquads misbehave close to the Nyquist frequency.
  const float top = std::floor(0.45f * static_cast<float>(sampleRate));
  // The upper limit follows the sample rate: at 22050 Hz, 0.45 of it is 9922.5, floored to 9922.
  f.cutoff = k.Required("cutoff", 10, top, "a frequency in Hz");
  // Defaults to the cutoff just read, not the struct's 1000, so leaving it out means no sweep.
  f.cutoffEnd = k.Optional("cutoffEnd", f.cutoff, 10, top, "a frequency in Hz");
  // Asked for only here, so "q" on a one-pole filter is reported as an unknown key.
  if (f.model == SynthFilterModel::Biquad) f.q = k.Optional("q", f.q, 0.1f, 30, "a resonance (Q)");
  k.Done();
  return f;
}

// Checks against the sampleRate and duration in `d`, so both must be filled in before the first
// layer is read.
SynthLayer ReadLayer(const json& j, const std::string& path, const SynthDescription& d) {
  Keys k(j, path);
  SynthLayer layer;
  enum class Kind { Noise, Sine, Square, Saw };
  const Kind kind = k.Choice<Kind>(
      "source", {{"noise", Kind::Noise}, {"sine", Kind::Sine}, {"square", Kind::Square}, {"saw", Kind::Saw}},
      std::nullopt);
  // Noise has no pitch, so it takes "color" and refuses "frequency"; the other sources do the
  // reverse.
  if (kind == Kind::Noise) {
    layer.source = k.Choice<SynthSource>(
        "color", {{"white", SynthSource::WhiteNoise}, {"brown", SynthSource::BrownNoise}}, SynthSource::WhiteNoise);
  } else {
    layer.source = kind == Kind::Sine     ? SynthSource::Sine
                   : kind == Kind::Square ? SynthSource::Square
                                          : SynthSource::Saw;
    const float nyquist = static_cast<float>(d.sampleRate) / 2;
    layer.frequency = k.Required("frequency", 1, nyquist, "a frequency in Hz");
    layer.frequencyEnd = k.Optional("frequencyEnd", layer.frequency, 1, nyquist, "a frequency in Hz");
  }
  if (const json* e = k.Find("envelope")) layer.envelope = ReadEnvelope(*e, k.Path("envelope"));
  if (const json* f = k.Find("filter")) layer.filter = ReadFilter(*f, k.Path("filter"), d.sampleRate);
  layer.gain = k.Optional("gain", 1, 0, 10, "a gain");
  layer.start = k.Optional("start", 0, 0, d.duration, "a time in seconds");
  // The range above lets start equal the duration; refusing that here keeps `room` above zero.
  if (layer.start >= d.duration)
    Keys::Fail(k.Path("start"),
               "expected a start before the duration " + Number(d.duration) + " s, got " + Number(layer.start));
  const float room = d.duration - layer.start;
  layer.length = k.Optional("length", room, 0, kMaxDuration, "a time in seconds", true);
  // The small tolerance absorbs float rounding in the subtraction, and the min below trims what it
  // let through. With 2 s of room, 2.0001 is accepted and becomes 2, while 2.001 is refused.
  if (layer.length > room * 1.0001f)
    Keys::Fail(k.Path("length"), "expected at most " + Number(room) + " s (from start " + Number(layer.start) +
                                     " to the duration " + Number(d.duration) + "), got " + Number(layer.length));
  layer.length = std::min(layer.length, room);
  k.Done();
  return layer;
}

}  // namespace

SynthDescription ParseSynth(const json& synth) {
  Keys k(synth, "synth");
  SynthDescription d;
  const json* rate = k.Find("sampleRate");
  if (rate) {
    // The number must be written as an integer: 44100.0 is refused.
    if (!rate->is_number_integer() || (rate->get<int64_t>() != 44100 && rate->get<int64_t>() != 22050))
      Keys::Fail(k.Path("sampleRate"), "expected 44100 or 22050, got " + Shown(*rate));
    d.sampleRate = rate->get<int>();
  }
  d.duration = k.Required("duration", 0, kMaxDuration, "a time in seconds", true);
  if (const json* seed = k.Find("seed")) {
    // A seed above 2^63 - 1 turns negative as int64_t, so it is refused too.
    if (!seed->is_number_integer() || seed->get<int64_t>() < 0)
      Keys::Fail(k.Path("seed"), "expected a whole number from 0, got " + Shown(*seed));
    d.seed = seed->get<uint64_t>();
  }
  if (const json* repeat = k.Find("repeat")) {
    // Has its own reader, so errors name "synth.repeat.count" and stray keys inside are caught.
    // Both count and interval are required, even for a single hit.
    Keys r(*repeat, k.Path("repeat"));
    const json& count = r.Need("count", "a whole number of hits");
    if (!count.is_number_integer() || count.get<int64_t>() < 1 || count.get<int64_t>() > kMaxRepeats)
      Keys::Fail(r.Path("count"),
                 "expected a whole number of hits from 1 to " + std::to_string(kMaxRepeats) + ", got " + Shown(count));
    d.repeatCount = count.get<int>();
    d.repeatInterval = r.Required("interval", 0, kMaxDuration, "a time in seconds", true);
    r.Done();
    // The last hit starts after count - 1 intervals and then plays in full: 4 hits of 0.5 s every
    // 0.25 s last 0.5 + 3 * 0.25 = 1.25 s. Hits may overlap.
    const float total = d.duration + static_cast<float>(d.repeatCount - 1) * d.repeatInterval;
    if (total > kMaxTotal)
      Keys::Fail(k.Path("repeat"),
                 "the repeats make the sound " + Number(total) + " s long, expected at most " + Number(kMaxTotal));
  }
  // The one key where null is accepted, meaning the same as leaving it out: no normalising.
  if (const json* n = k.Find("normalize"); n && !n->is_null())
    d.normalize = k.Range("normalize", *n, 0, 1, true, "a peak level");
  d.gain = k.Optional("gain", 1, 0, 10, "a gain");

  const json& layers = k.Need("layers", "a list of layers");
  if (!layers.is_array() || layers.empty() || layers.size() > static_cast<size_t>(kMaxLayers))
    Keys::Fail(k.Path("layers"),
               "expected a list of 1 to " + std::to_string(kMaxLayers) + " layers, got " + Shown(layers));
  // The index becomes part of the path, so the first layer's errors begin with "synth.layers[0]".
  // The first bad layer ends the parse, before unknown top-level keys are looked for.
  for (size_t i = 0; i < layers.size(); ++i)
    d.layers.push_back(ReadLayer(layers[i], k.Path("layers[" + std::to_string(i) + "]"), d));
  k.Done();
  return d;
}

}  // namespace engine
