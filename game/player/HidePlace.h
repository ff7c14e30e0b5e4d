#pragma once
// A bed or a chest to hide in. Inside, the player's body sits at `enterPlace`, crouched,
// unable to walk, with the view narrowed; "Unhide" puts it at `outPlace`.
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"
#include "game/common/Sound.h"

namespace game {

enum class HidePlaceType { bed = 0, chest = 1 };

class PlayerController;

class HidePlace : public engine::Component {
 public:
  HidePlaceType hidePlaceType = HidePlaceType::bed;
  engine::Ref<engine::Transform> enterPlace;
  engine::Ref<engine::Transform> outPlace;
  // Where the stalker stands, and which way it faces, to check this place.
  engine::Ref<engine::Transform> enemyPosition;
  int enemyAnimationState = 0;
  std::string cameraAnimationName;
  // Allowed yaw while hidden, as offsets from enterPlace's yaw (x lowest, y highest).
  engine::Vec2 clampCameraX{0};
  // Allowed pitch while hidden: the player's pitch limits as they are.
  engine::Vec2 clampCameraY{0};
  SoundClip hideSound;
  SoundClip unhideSound;
  engine::Ref<engine::AnimationPlayer> hidePlaceAnimation;
  std::string hidePlaceHideAnimationName;
  std::string hidePlaceUnhideAnimationName;
  engine::Ref<PlayerController> player;

  void Awake() override;

  void Interact();
  void ExitHidePlace();
};

}  // namespace game

template <> struct engine::EnumNames<game::HidePlaceType> {
  static constexpr std::pair<const char*, int> values[] = {{"bed", 0}, {"chest", 1}};
};
