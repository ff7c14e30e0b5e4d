// Synthesised sounds: their length, repeatability, that they make a sound at all, and what
// a bad description reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/reflect/AssetTypes.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Exercises the synthesiser in two stages: JSON is parsed into a description, then rendered to
// samples. Most tests go through Render, which does both and needs no world, and share the
// heartbeat description below, measuring the clip with Peak and Rms. The documentation test
// instead passes each whole asset definition to the registered "sound" reader, which needs a
// world's load context. The bad descriptions stop at the parser, so each fault must be reported
// before any rendering.
AudioClip Render(const json& synth) { return RenderSynth(ParseSynth(synth)); }

// The largest distance from zero on either side, or 0 for a clip with no samples. A NaN sample
// leaves the result unchanged, because the comparison inside std::max is false for it.
float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float v : clip.samples) peak = std::max(peak, std::abs(v));
  return peak;
}

// The clip must have samples: an empty one divides 0 by 0 and gives NaN. The sum is kept in double
// so that tens of thousands of small squares don't lose precision.
float Rms(const AudioClip& clip) {
  double sum = 0;
  for (float v : clip.samples) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
}

// One hit is a sine from 0 to 0.15 s and noise from 0.22 to 0.42 s, with the rest of its 0.5 s
// empty. Tests share this object, so one that needs a variant changes a copy.
const json kHeartbeat = json::parse(R"({
  "sampleRate": 22050, "duration": 0.5, "normalize": 0.9,
  "repeat": { "count": 4, "interval": 0.8 },
  "layers": [
    { "source": "sine", "frequency": 60, "frequencyEnd": 45, "length": 0.15,
      "envelope": { "type": "exp", "attack": 0.005, "decay": 0.14 } },
    { "source": "noise", "color": "brown", "start": 0.22, "length": 0.2,
      "filter": { "type": "lowpass", "cutoff": 200, "cutoffEnd": 80 } } ] })");

TEST(Synth, RendersTheDurationWithItsRepeats) {
  const AudioClip clip = Render(kHeartbeat);
  EXPECT_EQ(clip.sampleRate, 22050);
  // 0.5 s is 11025 samples and 0.8 s is 17640. The interval runs from start to start, so the total
  // is 0.5 + 3 * 0.8 = 2.9 s, not four times 1.3 s.
  EXPECT_EQ(clip.samples.size(), 11025u + 3u * 17640u);  // 0.5 s, then three more hits 0.8 s apart
  EXPECT_NEAR(clip.length(), 2.9f, 1e-4f);
}

TEST(Synth, IsTheSameEveryTimeAndChangesWithTheSeed) {
  // Each call parses and renders afresh, and the samples must match exactly, so nothing may carry
  // over from one render to the next.
  EXPECT_EQ(Render(kHeartbeat).samples, Render(kHeartbeat).samples);
  json reseeded = kHeartbeat;
  // The shared description names no seed, so this also requires the default to differ from seed 2.
  reseeded["seed"] = 2;
  EXPECT_NE(Render(kHeartbeat).samples, Render(reseeded).samples);
}

TEST(Synth, IsAudibleAndNormalisedToItsPeak) {
  const AudioClip clip = Render(kHeartbeat);
  EXPECT_NEAR(Peak(clip), 0.9f, 1e-4f);
  // The peak alone could come from one stray sample; this asks for energy over the whole clip,
  // with the silent gaps counted in.
  EXPECT_GT(Rms(clip), 0.02f);
  // Silence between the beats: the hit is 0.5 s of a 0.8 s period.
  const size_t gap = static_cast<size_t>(0.6 * 22050);
  // The sample lies near index 13230, after the first hit ends at 11025 and before the second
  // starts at 17640.
  EXPECT_LT(std::abs(clip.samples[gap]), 1e-6f);
}

TEST(Synth, EveryExampleInTheDocsRendersASound) {
  std::ifstream in(CRYPT_SOURCE_DIR "/docs/audio.md");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  testing::TestWorld world;
  WorldLoadContext ctx(*world);
  const AssetReader& read = *AssetTypes::Get().Find("sound");
  int examples = 0;
  // Only an opening fence carries the "json" tag, so searching on from at + 1 skips the closing
  // fence and lands on the next example.
  for (size_t at = doc.find("```json"); at != std::string::npos; at = doc.find("```json", at + 1)) {
    const size_t begin = doc.find('\n', at) + 1;
    // Every block tagged json is parsed, even one that isn't a sound, so a malformed one fails the
    // test by its exception.
    const json example = json::parse(doc.substr(begin, doc.find("```", begin) - begin));
    if (!example.contains("synth")) continue;
    ++examples;
    SCOPED_TRACE(example["name"].get<std::string>());
    auto clip = std::dynamic_pointer_cast<const AudioClip>(read(example, ctx));
    ASSERT_TRUE(clip);
    EXPECT_GT(Peak(*clip), 0.1f);
    // Needed beside the peak check, which an infinite sample would pass and a NaN would not
    // disturb.
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float v) { return std::isfinite(v); }));
  }
  // Without a minimum, a change of fence style in the document would leave the loop nothing to
  // check and the test would still pass.
  EXPECT_GE(examples, 7);
}

TEST(Synth, BadDescriptionsNameTheKeyAndWhatWasExpected) {
  // Each description is paired with a part of the message it must give. The numbers follow from
  // the input: 64 hits 10 s apart, each 1 s long, make 63 * 10 + 1 = 631 s, and a layer that
  // starts at 0.5 s in a 1 s sound has 0.5 s left.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"layers": [{"source": "sine", "frequency": 100}]})",
       "synth.duration: missing; expected a time in seconds"},
      {R"({"duration": 0, "layers": [{"source": "noise"}]})",
       "synth.duration: expected a time in seconds from 0 (exclusive)"},
      {R"({"duration": 1, "sampleRate": 48000, "layers": [{"source": "noise"}]})",
       "synth.sampleRate: expected 44100 or 22050"},
      {R"({"duration": 1, "layers": []})", "synth.layers: expected a list of 1 to 16 layers"},
      {R"({"duration": 1, "layers": [{"source": "sqare", "frequency": 100}]})",
       "synth.layers[0].source: expected one of \"noise\", \"sine\", \"square\", \"saw\", got \"sqare\""},
      {R"({"duration": 1, "layers": [{"source": "saw"}]})", "synth.layers[0].frequency: missing"},
      {R"({"duration": 1, "layers": [{"source": "noise", "frequency": 100}]})",
       "synth.layers[0].frequency: unknown key"},
      {R"({"duration": 1, "layers": [{"source": "noise"}, {"source": "sine", "frequency": 30000}]})",
       "synth.layers[1].frequency: expected a frequency in Hz from 1 to 22050, got 30000"},
      {R"({"duration": 1, "layers": [{"source": "noise", "filter": {"type": "lowpass", "cutoff": 30000}}]})",
       "synth.layers[0].filter.cutoff: expected a frequency in Hz from 10 to 19845"},
      {R"({"duration": 1, "layers": [{"source": "noise", "filter": {"type": "bandpass", "model": "onePole", "cutoff": 500}}]})",
       "synth.layers[0].filter.model: a one-pole filter is"},
      {R"({"duration": 1, "layers": [{"source": "noise", "envelope": {"type": "exp"}}]})",
       "synth.layers[0].envelope.decay: missing"},
      {R"({"duration": 1, "layers": [{"source": "noise", "envelope": {"sustain": 2}}]})",
       "synth.layers[0].envelope.sustain: expected a level from 0 to 1, got 2"},
      {R"({"duration": 1, "layers": [{"source": "noise", "start": 0.5, "length": 0.8}]})",
       "synth.layers[0].length: expected at most 0.5 s"},
      {R"({"duration": 1, "repeat": {"count": 0, "interval": 1}, "layers": [{"source": "noise"}]})",
       "synth.repeat.count: expected a whole number of hits from 1 to 64"},
      {R"({"duration": 1, "repeat": {"count": 64, "interval": 10}, "layers": [{"source": "noise"}]})",
       "synth.repeat: the repeats make the sound 631 s long"},
      {R"({"duration": 1, "volume": 1, "layers": [{"source": "noise"}]})", "synth.volume: unknown key"},
      {R"({"duration": 1, "layers": ["noise"]})", "synth.layers[0]: expected an object, got \"noise\""},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseSynth(json::parse(text));
      // Reached only when nothing was thrown. The failure isn't fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << text << ": no error";
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << text;
    }
  }
}

}  // namespace
}  // namespace engine
