#pragma once
// The player's reach: a ray from the camera along the view. When it meets an interactable
// object the use button replaces the aiming mark, and "Use" hands the object to the first
// handler that fits: a level event, a pick-up, a padlock or a door side.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/ui/Image.h"
#include "game/player/Inventory.h"

namespace game {

class PlayerController;

class Interact : public engine::Component {
 public:
  float rayDistance = 0;
  engine::LayerMask interactLayers;
  std::string interactTag;
  engine::Ref<Inventory> inventory;
  engine::Ref<engine::Image> interactButton;
  engine::Ref<engine::Image> TargetImage;
  // Taken at creation from the object that carries `inventory`.
  engine::Ref<PlayerController> player;

  void Awake() override;
  void Update() override;

  // The interactable object in reach, or none.
  engine::GameObject* RayCastCheck();

 private:
  void Use(engine::GameObject& target);
  void ShowUseButton(bool show);
};

}  // namespace game
