#pragma once
// Where the player hears from; put it on the player's camera. While enabled it is the
// world's listener; when it is disabled, the listener enabled before it takes over.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
