#pragma once
// WAV files for sounds: 16-bit PCM or 32-bit float, mono or stereo (mixed to mono).
// Every read is bounds-checked; a bad file is a FieldError naming the file and the fault.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// `source` names the file in error messages.
AudioClip ParseWav(std::span<const uint8_t> bytes, const std::string& source);

// Reads a WAV file at a path relative to the game root (the working directory); absolute
// paths and ".." components are refused, so level data cannot reach outside the game.
AudioClip ReadWavFile(const std::string& path);

}  // namespace engine
