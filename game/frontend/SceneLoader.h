#pragma once
// The loading scene's one component: it loads a scene asynchronously and shows the load's
// progress on a bar, full when the load reports 0.9. At start-up (`isStartScene`) it opens
// the main menu; otherwise the scene the template menu named in "SceneName".
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class SceneLoader : public engine::Component {
 public:
  bool isStartScene = false;
  // Set at creation from the two below; a value in the level is overwritten.
  std::string sceneName;
  std::string mainMenuSceneName;
  // Optional: without it the scene loads all the same.
  engine::Ref<engine::Image> loadingBar;

  void Awake() override;
  void Start() override;

  engine::Sequence SceneLoad();
};

}  // namespace game
