#pragma once
// The level's hub: the references gameplay shares. Only `inventory` is read by code.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerController;
class Inventory;

class GameControll : public engine::Component {
 public:
  engine::Ref<PlayerController> player;
  engine::Ref<Inventory> inventory;
  engine::Ref<engine::AudioSource> dangerAmbient;
  engine::Ref<engine::Image> interactImage;
};

}  // namespace game
