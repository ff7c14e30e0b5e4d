// The "sound" asset kind: {"name": ..., "file": "assets/sounds/x.wav"} or {"name": ..., "synth": {...}},
// either with an optional "caption": "Footsteps".
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/reflect/AssetTypes.h"

namespace engine {

namespace {

// Counted in bytes, not letters: an accented letter in UTF-8 takes two or more. A caption of 60
// bytes passes and one of 61 is refused.
constexpr size_t kCaptionLength = 60;

// Checks the definition's shape before any samples are read or rendered, and reports what it finds
// wrong by throwing FieldError.
std::shared_ptr<Asset> ReadSound(const nlohmann::json& definition, LoadContext&) {
  if (!definition.is_object()) throw FieldError("a sound is an object with \"file\" or \"synth\"");
  // A misspelt "caption" fails here instead of leaving the sound without one unnoticed.
  for (auto& [key, value] : definition.items())
    if (key != "name" && key != "kind" && key != "file" && key != "synth" && key != "caption")
      throw FieldError("unknown key \"" + key + "\" in a sound (expected \"file\", \"synth\" or \"caption\")");
  const bool hasFile = definition.contains("file");
  const bool hasSynth = definition.contains("synth");
  // The two flags are equal both when neither key is given and when both are, so one test covers
  // the two cases.
  if (hasFile == hasSynth) throw FieldError("a sound needs exactly one of \"file\" and \"synth\"");

  std::shared_ptr<AudioClip> clip;
  if (hasFile) {
    const auto& file = definition["file"];
    if (!file.is_string()) throw FieldError("file: expected a path to a WAV file, got " + file.dump());
    clip = std::make_shared<AudioClip>(ReadWavFile(file.get<std::string>()));
  } else {
    clip = std::make_shared<AudioClip>(RenderSynth(ParseSynth(definition["synth"])));
  }
  // Without this key the caption stays as the clip came, and Audio shows nothing for an empty one.
  if (auto caption = definition.find("caption"); caption != definition.end()) {
    if (!caption->is_string()) throw FieldError("caption: expected a short text, got " + caption->dump());
    clip->caption = caption->get<std::string>();
    // Captions share one line at the bottom of the screen.
    if (clip->caption.size() > kCaptionLength)
      throw FieldError("caption: at most " + std::to_string(kCaptionLength) + " bytes, got " +
                       std::to_string(clip->caption.size()));
  }
  // Set last, so a name in the definition replaces any the clip already has; Audio writes it in
  // the "sound" trace line.
  if (auto name = definition.find("name"); name != definition.end() && name->is_string())
    clip->name = name->get<std::string>();
  return clip;
}

}  // namespace

CRYPT_REGISTER_ASSET_KIND(AudioClip::kAssetKind, ReadSound);

}  // namespace engine
