// WAV sounds: what a good file gives, and what each kind of bad file or path reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/reflect/AssetTypes.h"
#include "tests/core/TestWorld.h"
#include "tests/platform/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Builds WAV files byte by byte in memory, so each test controls the exact header and samples it
// feeds the reader. The small writers append little-endian numbers and chunk names, and Wav16
// joins them into a whole file. The parser tests pass those bytes, or a cut or altered form of
// them, straight to ParseWav. The SoundFiles tests go through the registered "sound" reader
// instead, with the working directory moved to a temporary folder so that relative paths resolve
// there.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 44100 (0xAC44) becomes the bytes 44 AC 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Byte by byte: GCC 12 at -O2 takes a range insert into the empty vector for an overflow.
void PutId(std::vector<uint8_t>& out, const char* id) {
  // Exactly four characters and no terminator, which is why "fmt " needs its trailing space.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

// A 16-bit PCM WAV of interleaved samples, with a "LIST" chunk before the data as many tools write.
std::vector<uint8_t> Wav16(int channels, int rate, const std::vector<int16_t>& samples, int bits = 16) {
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  Put32(out, 0);  // patched below
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  // Format tag 1 is plain PCM.
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
  Put32(out, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(out, static_cast<uint32_t>(channels * bits / 8));
  // Changing bits alters only the header fields; the samples below are still written as 16-bit
  // values.
  Put16(out, static_cast<uint32_t>(bits));
  PutId(out, "LIST");
  // The size leaves out the padding byte, as RIFF requires. A reader that moved on by 3 instead of
  // 4 would look for "data" one byte too early.
  Put32(out, 3);
  out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
  PutId(out, "data");
  Put32(out, static_cast<uint32_t>(samples.size() * 2));
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  // The RIFF size counts all that follows the first 8 bytes, so it is known only once everything
  // is written. It goes in at offset 4, right after "RIFF".
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff, 4);
  return out;
}

TEST(WavFile, ReadsMonoAndMixesStereoToMono) {
  const AudioClip mono = ParseWav(Wav16(1, 22050, {0, 16384, -32768, 32767}), "mono.wav");
  EXPECT_EQ(mono.sampleRate, 22050);
  // Samples are divided by 32768, so the lowest value reaches exactly -1 while the highest stops
  // just short of 1.
  EXPECT_THAT(mono.samples, ::testing::ElementsAre(0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f));

  const AudioClip stereo = ParseWav(Wav16(2, 44100, {16384, 0, -16384, -16384, 8192, 24576}), "stereo.wav");
  EXPECT_EQ(stereo.sampleRate, 44100);
  // Each pair is averaged: (16384 + 0) / 2 = 8192, which is 0.25. Six values make three frames,
  // and the length counts frames.
  EXPECT_THAT(stereo.samples, ::testing::ElementsAre(0.25f, -0.5f, 0.5f));
  EXPECT_FLOAT_EQ(stereo.length(), 3.0f / 44100.0f);
}

TEST(WavFile, BadFilesNameTheFileAndTheFault) {
  // Four samples make 8 data bytes, so cutting off the last 3 leaves the 5 named in the first
  // message.
  const std::vector<uint8_t> good = Wav16(1, 44100, {1, 2, 3, 4});
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> bytes;
    const char* fault;
  };
  // The lambdas run only in the loop below, and some refer to good, which must outlive them. The
  // "no data" case keeps 36 bytes: 12 of RIFF header and 24 of format chunk, ending just before
  // "LIST".
  const Case cases[] = {
      {"cut inside the data", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 3); },
       "truncated: the \"data\" chunk needs 8 bytes, 5 remain"},
      {"cut inside the header", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 7); }, "truncated"},
      {"not RIFF", [] { return std::vector<uint8_t>{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; },
       "not a WAV file"},
      {"8-bit",
       [] {
         return Wav16(1, 44100, {0, 0}, 8);
       },
       "8-bit PCM is not supported"},
      {"three channels",
       [] {
         return Wav16(3, 44100, {0, 0, 0});
       },
       "3 channels are not supported"},
      {"no data", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 36); }, "no data chunk"},
  };
  for (const Case& c : cases) {
    try {
      // The bytes come from memory; the path is there to be named in the error.
      ParseWav(c.bytes(), "assets/sounds/creak.wav");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), HasSubstr("assets/sounds/creak.wav: ")) << c.what;
      EXPECT_THAT(e.what(), HasSubstr(c.fault)) << c.what;
    }
  }
}

// Sound files are read relative to the game root: the working directory.
struct SoundFiles : ::testing::Test {
  TempDir dir;
  // Taken while the fixture is constructed, before SetUp changes the directory.
  std::filesystem::path before = std::filesystem::current_path();
  testing::TestWorld world;
  // Declared after world, which it refers to, so it is also destroyed first.
  WorldLoadContext ctx{*world};

  void SetUp() override { std::filesystem::current_path(dir.path()); }
  // The working directory belongs to the whole process, so later tests would inherit the change.
  // This also leaves the temporary folder before dir is destroyed.
  void TearDown() override { std::filesystem::current_path(before); }

  // Gives null if the reader returns some other kind of asset; a FieldError passes through to the
  // test.
  std::shared_ptr<const AudioClip> Load(const nlohmann::json& definition) {
    auto asset = (*AssetTypes::Get().Find("sound"))(definition, ctx);
    return std::dynamic_pointer_cast<const AudioClip>(asset);
  }
};

TEST_F(SoundFiles, ReadsAFileUnderTheGameRoot) {
  std::filesystem::create_directories("assets/sounds");
  const auto bytes = Wav16(1, 44100, std::vector<int16_t>(441, 1000));
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // Load reads it.
  std::ofstream("assets/sounds/creak.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  auto clip = Load({{"name", "creak"}, {"file", "assets/sounds/creak.wav"}});
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "creak");
  // 441 samples at 44100 Hz last 0.01 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.01f);
}

TEST_F(SoundFiles, RefusesPathsOutsideTheGameAndMissingFiles) {
  // The third path starts inside the game's folders, so ".." has to be caught anywhere in a path,
  // not just at its start. The last is well formed and fails only because no such file was
  // written.
  const std::pair<const char*, const char*> cases[] = {
      {"/etc/passwd", "absolute paths are refused"},
      {"../creak.wav", "\"..\" is refused"},
      {"assets/../../creak.wav", "\"..\" is refused"},
      {"assets/sounds/missing.wav", "assets/sounds/missing.wav: cannot be read"},
  };
  for (const auto& [path, fault] : cases) {
    try {
      Load({{"name", "creak"}, {"file", path}});
      ADD_FAILURE() << path << ": no error";
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), HasSubstr(fault)) << path;
    }
  }
}

}  // namespace
}  // namespace engine
