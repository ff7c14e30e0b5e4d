/*
 * Moves the player into a hiding place and back out, and narrows the view in between. Interact and
 * ExitHidePlace write straight into the PlayerController: its back reference `hidePlace`, its look
 * limits and, through Hide, its stance and movement lock. That back reference is the way out,
 * since the controller calls ExitHidePlace through it when "Unhide" is pressed. Both methods test
 * their references before the first change, so a level fault leaves the player as they were.
 */
#include "game/player/HidePlace.h"

#include "engine/core/PlayerTag.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/player/PlayerController.h"

namespace game {

void HidePlace::Awake() {
  // A tagged object found here replaces whatever the level set in `player`; with none, the level's
  // own value stays.
  if (engine::GameObject* tagged = world().player())
    player = engine::Ref<PlayerController>(tagged->GetComponent<PlayerController>());
}

void HidePlace::Interact() {
  if (!player || !enterPlace) {
    ReportLevelFault(*this, !player ? "no object tagged \"Player\" with a PlayerController" : "enterPlace is not set");
    return;
  }
  PlayerController& p = *player;
  p.hidePlace = engine::Ref<HidePlace>(this);
  // Hide(1) also ends a running leg-fix wait, which would otherwise unlock walking inside the
  // hiding place.
  p.Hide(1);
  p.transform().SetPositionAndRotation(enterPlace->position(), enterPlace->rotation());
  const float enterYaw = enterPlace->eulerAngles().y;
  p.clampByY = true;
  // Offsets become absolute yaw limits: with enterPlace at yaw 90 and clampCameraX {-30, 30}, the
  // view may turn from 60 to 120.
  p.clampYaxis = {enterYaw + clampCameraX.x, enterYaw + clampCameraX.y};
  p.clampXaxis = clampCameraY;
  // The accumulated yaw starts where the body now faces, so that the first limit met
  // inside is measured from the hiding place, not from the level's start.
  p.clampY = enterYaw;
  if (hidePlaceAnimation) hidePlaceAnimation->Play(hidePlaceHideAnimationName);
  PlaySoundAt(world(), hideSound, transform().position());
}

void HidePlace::ExitHidePlace() {
  if (!player || !outPlace || !enterPlace) {
    ReportLevelFault(*this, !player ? "no object tagged \"Player\" with a PlayerController"
                                    : "enterPlace and outPlace must be set");
    return;
  }
  PlayerController& p = *player;
  p.transform().SetPositionAndRotation(outPlace->position(), outPlace->rotation());
  // Once this is cleared, a further "Unhide" press finds no place to leave.
  p.hidePlace.Reset();
  // With clampByY off the yaw limits are not consulted, so the pair written below stays idle until
  // the next Interact replaces it.
  p.clampByY = false;
  p.clampXaxis = {-90, 90};
  const float enterYaw = enterPlace->eulerAngles().y;
  p.clampYaxis = {enterYaw, enterYaw};
  p.Hide(0);
  if (hidePlaceAnimation) hidePlaceAnimation->Play(hidePlaceUnhideAnimationName);
  PlaySoundAt(world(), unhideSound, transform().position());
}

CRYPT_REGISTER_TYPE(HidePlace) {
  t.Field("hidePlaceType", &HidePlace::hidePlaceType);
  t.Field("enterPlace", &HidePlace::enterPlace).Required();
  t.Field("outPlace", &HidePlace::outPlace).Required();
  t.Field("enemyPosition", &HidePlace::enemyPosition).Required();
  t.Field("enemyAnimationState", &HidePlace::enemyAnimationState);
  t.Field("cameraAnimationName", &HidePlace::cameraAnimationName);
  t.Field("clampCameraX", &HidePlace::clampCameraX);
  t.Field("clampCameraY", &HidePlace::clampCameraY);
  t.Field("hideSound", &HidePlace::hideSound);
  t.Field("unhideSound", &HidePlace::unhideSound);
  t.Field("hidePlaceAnimation", &HidePlace::hidePlaceAnimation);
  t.Field("hidePlaceHideAnimationName", &HidePlace::hidePlaceHideAnimationName);
  t.Field("hidePlaceUnhideAnimationName", &HidePlace::hidePlaceUnhideAnimationName);
  t.Field("player", &HidePlace::player);
  t.Method("Interact", &HidePlace::Interact);
  t.Method("ExitHidePlace", &HidePlace::ExitHidePlace);
  t.Rule([](const HidePlace& h, engine::LintReport& r) {
    if (!h.gameObject().scene().FindWithTag(engine::kPlayerTag))
      r.Add("player", "the level has no object tagged \"Player\"");
    // An empty clip name is accepted as "no clip"; only a name that is set must exist on the
    // animation player.
    if (h.hidePlaceAnimation)
      for (auto [field, clip] : {std::pair{"hidePlaceHideAnimationName", &h.hidePlaceHideAnimationName},
                                 {"hidePlaceUnhideAnimationName", &h.hidePlaceUnhideAnimationName}})
        if (!clip->empty() && !h.hidePlaceAnimation->HasClip(*clip))
          r.Add(field, "clip \"" + *clip + "\" is not on hidePlaceAnimation");
  });
}

}  // namespace game
