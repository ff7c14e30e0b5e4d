/*
 * Swaps the options panel with the panel it was opened from, and restores the default bindings
 * through the input system.
 */
#include "game/options/OptionsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/common/LevelFault.h"

namespace game {

void OptionsMenu::Open() {
  if (!panel) {
    // Returning before returnTo is hidden keeps the player from being left with no panel.
    ReportLevelFault(*this, "panel is not set; there is no options panel to open");
    return;
  }
  if (returnTo) returnTo->SetActive(false);
  panel->SetActive(true);
}

void OptionsMenu::Close() {
  // Each reference is checked by itself, so returnTo comes back even when panel is not set.
  if (panel) panel->SetActive(false);
  if (returnTo) returnTo->SetActive(true);
}

void OptionsMenu::ResetBindings() {
  world().Get<engine::Input>().ResetSettings();
  if (message) message->text = "Default controls restored";
}

CRYPT_REGISTER_TYPE(OptionsMenu) {
  t.Field("panel", &OptionsMenu::panel).Required();
  t.Field("returnTo", &OptionsMenu::returnTo);
  t.Field("message", &OptionsMenu::message);
  t.Method("Open", &OptionsMenu::Open);
  t.Method("Close", &OptionsMenu::Close);
  t.Method("ResetBindings", &OptionsMenu::ResetBindings);
}

}  // namespace game
