#include "game/options/PlayerOptions.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/platform/DisplayOptions.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/options/OptionKeys.h"
#include "game/player/PlayerController.h"

namespace game {

// Applied in Awake too, so the first frame is already drawn and heard as the player set it.
void PlayerOptions::Awake() { Apply(); }

// Reading every option each frame would cost more than the rest of a menu's frame.
void PlayerOptions::Update() {
  if (world().Get<engine::Preferences>().revision() != appliedRevision_ || TouchButtonsWanted() != appliedButtons_)
    Apply();
  else DimUnhide();
}

// A paused game and a scene without a player have menus up where the buttons would be.
bool PlayerOptions::TouchButtonsWanted() { return world().player() && world().time().timeScale() > 0; }

// Follows the player into and out of hiding places, which no option changes.
void PlayerOptions::DimUnhide() {
  if (player) world().Get<engine::Input>().touch().SetDimmed(engine::controls::kUnhide, !player->hidePlace);
}

void PlayerOptions::Apply() {
  using namespace options;
  const engine::Preferences& prefs = world().Get<engine::Preferences>();
  appliedRevision_ = prefs.revision();
  appliedButtons_ = TouchButtonsWanted();

  engine::PlayerInputOptions input;
  input.lookScale = Read(prefs, kSensitivity) / kSensitivity.fallback;
  input.invertLook = Read(prefs, kInvertLook) != 0;
  input.touch.scale = Read(prefs, kTouchSize);
  input.touch.leftHanded = Read(prefs, kTouchLeftHanded) != 0;
  input.touch.buttons = appliedButtons_;
  world().Get<engine::Input>().SetPlayerOptions(input);
  DimUnhide();

  auto& display = world().Get<engine::DisplayOptions>();
  display.SetGamma(Read(prefs, kBrightness));
  // Until the player picks one, each camera keeps the level's own.
  display.SetFieldOfView(prefs.HasKey(kFieldOfView.key) ? Read(prefs, kFieldOfView) : 0);

  auto& audio = world().Get<engine::Audio>();
  audio.SetVolumes({Read(prefs, kMasterVolume), Read(prefs, kMusicVolume), Read(prefs, kEffectsVolume)});
  audio.SetCaptionsOn(Read(prefs, kCaptions) != 0);
}

void PlayerOptions::ResetOptions() {
  auto& prefs = world().Get<engine::Preferences>();
  for (const options::Option& o : options::kAll) prefs.DeleteKey(o.key);
  Apply();
}

CRYPT_REGISTER_TYPE(PlayerOptions) {
  t.Field("player", &PlayerOptions::player);
  t.Method("ResetOptions", &PlayerOptions::ResetOptions);
}

}  // namespace game
