#pragma once
// Every key of the preference store, in one place so that no two parts of the game spell
// one differently or give it different defaults; and the defaults that more than one
// reader needs. These names are also the preference file's, which outlasts versions of
// the game. Where a key's meaning takes more than a line, the header named says it.
namespace game {

// Progress: the task counter (game/level/TaskCounter.h), 0 when missing, up to kLastTask.
inline constexpr const char* kTaskCounterKey = "TaskCounter";
// A chain advances at most 15 times.
inline constexpr int kLastTask = 15;

// The main menu's click and music switches (game/level/AudioSwitches.h).
inline constexpr const char* kSoundKey = "SoundOn";
inline constexpr const char* kMusicKey = "musicOn";

// 1 once the boot screen's consent is given; 0 or missing before.
inline constexpr const char* kConsentKey = "ConsentAd";

// Into a level by the template menu: the scene its loading scene opens, and whether the
// level restores its save file (1) or starts fresh (game/level/SaveGameManager.h).
inline constexpr const char* kSceneNameKey = "SceneName";
inline constexpr const char* kLoadGameKey = "LoadGame";
// 1 enables the template menu's Continue; nothing in the game writes it.
inline constexpr const char* kHasSaveGameKey = "HasSaveGame";
// The scene a checkpoint was kept for; gone once it is restored or progress is reset.
inline constexpr const char* kCheckpointKey = "CheckpointScene";

// The template menu's volume slider, kFirstVolume until the player moves it.
inline constexpr const char* kVolumeKey = "Volume";
inline constexpr float kFirstVolume = 1;

// The player's options (game/options/OptionKeys.h gives each its default and range).
// "Sensitivity" is also the template menu's slider, on the same scale: kPlainSensitivity
// leaves the look as the controls make it, and is the slider's first value.
inline constexpr const char* kSensitivityKey = "Sensitivity";
inline constexpr float kPlainSensitivity = 50;
inline constexpr const char* kInvertLookKey = "InvertLook";
inline constexpr const char* kFieldOfViewKey = "FieldOfView";
inline constexpr const char* kBrightnessKey = "Brightness";
inline constexpr const char* kMasterVolumeKey = "MasterVolume";
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kEffectsVolumeKey = "EffectsVolume";
inline constexpr const char* kCaptionsKey = "Captions";
inline constexpr const char* kTouchSizeKey = "TouchSize";
inline constexpr const char* kTouchLeftHandedKey = "TouchLeftHanded";

}  // namespace game
