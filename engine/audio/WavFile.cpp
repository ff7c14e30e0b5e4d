/*
 * Turns WAV bytes into a clip of mono float samples. ReadWavFile vets the path and size, loads the
 * whole file and passes it to ParseWav, which walks the chunks, has ReadFormat check the fmt
 * chunk, and decodes only after both fmt and data have been found. The decoding loop does no
 * checks of its own on layout: it relies on the chunk bounds and on the format rules enforced
 * earlier. Format and path faults throw, so no partial clip is returned.
 */
#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/reflect/LoadContext.h"

namespace engine {

namespace {

// Larger than any sound the game ships; refuses to read a mistaken multi-gigabyte file.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Bytes are combined by shifting, so neither host byte order nor alignment matters: 0x44 0xAC
// gives 0xAC44, or 44100. The caller ensures the bytes exist.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a high top byte would be shifted into
  // the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

[[noreturn]] void Fail(const std::string& source, const std::string& fault) { throw FieldError(source + ": " + fault); }

// The caller has already checked that size bytes are present. On return, the tag and bit depth
// agree and blockAlign is 2, 4 or 8, so ParseWav can divide by it.
Format ReadFormat(const uint8_t* p, uint32_t size, const std::string& source) {
  if (size < 16) Fail(source, "the fmt chunk is " + std::to_string(size) + " bytes, expected at least 16");
  Format f;
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.sampleRate = U32(p + 4);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    // WAVEFORMATEXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
    if (size < 40) Fail(source, "the extensible fmt chunk is " + std::to_string(size) + " bytes, expected 40");
    // Replacing the tag lets the checks below treat plain and extensible headers alike.
    f.tag = U16(p + 24);
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat)
    Fail(source, "format " + std::to_string(f.tag) + " is not supported (expected PCM or IEEE float)");
  if (f.tag == kFormatPcm && f.bits != 16)
    Fail(source, std::to_string(f.bits) + "-bit PCM is not supported (expected 16-bit)");
  if (f.tag == kFormatFloat && f.bits != 32)
    Fail(source, std::to_string(f.bits) + "-bit float is not supported (expected 32-bit)");
  if (f.channels != 1 && f.channels != 2)
    Fail(source, std::to_string(f.channels) + " channels are not supported (expected mono or stereo)");
  if (f.sampleRate < 8000 || f.sampleRate > 192000)
    Fail(source, "sample rate " + std::to_string(f.sampleRate) + " is out of range (expected 8000 to 192000)");
  // 16-bit stereo must give 2 * 16 / 8 = 4 bytes a frame; ParseWav steps through the data by this
  // value.
  if (f.blockAlign != f.channels * f.bits / 8)
    Fail(source, "block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                     " channels of " + std::to_string(f.bits) + " bits");
  return f;
}

float SampleAt(const uint8_t* p, const Format& f) {
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  if (f.tag == kFormatPcm) return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
  // U32 settles the byte order, then memcpy reinterprets the bits without breaking aliasing rules.
  // The result may be infinite or NaN, which ParseWav tests for.
  const uint32_t bits = U32(p);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

AudioClip ParseWav(std::span<const uint8_t> bytes, const std::string& source) {
  if (bytes.size() < 12)
    Fail(source, "truncated: " + std::to_string(bytes.size()) + " bytes, too short for a WAV header");
  if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    Fail(source, "not a WAV file (no RIFF/WAVE header)");

  std::optional<Format> format;
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  // Chunks follow the 12-byte header, each an id, a size and its bytes padded to even length.
  size_t at = 12;
  // Fewer than 8 bytes left over cannot hold a chunk header and are ignored.
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    const uint32_t size = U32(header + 4);
    const size_t left = bytes.size() - at - 8;
    const std::string id(reinterpret_cast<const char*>(header), 4);
    // Compared with what remains, not by adding size to the position, so a huge size cannot wrap
    // around.
    if (size > left)
      Fail(source, "truncated: the \"" + id + "\" chunk needs " + std::to_string(size) + " bytes, " +
                       std::to_string(left) + " remain");
    // Chunks with other ids are skipped, fmt and data may come in either order, and a repeated one
    // replaces the earlier.
    if (id == "fmt ") {
      format = ReadFormat(header + 8, size, source);
    } else if (id == "data") {
      data = header + 8;
      dataSize = size;
    }
    // A 5-byte chunk advances by 8 + 5 + 1 = 14. If the final pad byte is absent, the position
    // passes the end and the loop stops.
    at += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  if (!format) Fail(source, "no fmt chunk");
  if (!data) Fail(source, "no data chunk");

  // Whole frames only: 10 bytes of 4-byte frames give 2, and the last 2 bytes are dropped.
  const size_t frames = dataSize / format->blockAlign;
  if (frames == 0) Fail(source, "the data chunk holds no samples");
  AudioClip clip;
  clip.sampleRate = static_cast<int>(format->sampleRate);
  clip.samples.resize(frames);
  const size_t step = format->bits / 8;
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = data + i * format->blockAlign;
    float v = SampleAt(frame, *format);
    // Averaging, not summing, keeps two full-scale channels within full scale.
    if (format->channels == 2) v = 0.5f * (v + SampleAt(frame + step, *format));
    if (!std::isfinite(v)) Fail(source, "sample " + std::to_string(i) + " is not a finite number");
    clip.samples[i] = v;
  }
  return clip;
}

AudioClip ReadWavFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  if (path.empty()) throw FieldError("file: expected a path to a WAV file, got an empty text");
  if (p.has_root_path()) throw FieldError(path + ": absolute paths are refused (expected a path inside the game)");
  // Whole components are compared, so a name such as "a..b.wav" is accepted.
  for (const auto& part : p)
    if (part == "..") throw FieldError(path + ": \"..\" is refused (expected a path inside the game)");

  std::error_code ec;
  // The error_code overload lets a missing file be reported as a FieldError instead of a
  // filesystem exception.
  const uintmax_t size = fs::file_size(p, ec);
  if (ec) Fail(path, "cannot be read (" + ec.message() + ")");
  // Tested before the buffer is allocated.
  if (size > kMaxFileBytes) Fail(path, "is " + std::to_string(size) + " bytes, more than a sound may be");
  std::ifstream in(p, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A read that comes up short also fails here. An empty file gets through and is reported by
  // ParseWav as truncated.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    Fail(path, "cannot be read");
  return ParseWav(bytes, path);
}

}  // namespace engine
