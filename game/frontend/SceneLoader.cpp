#include "game/frontend/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/PrefKeys.h"

namespace game {

namespace {
// Loads report up to 0.9 until the switch itself.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void SceneLoader::Awake() {
  sceneName = isStartScene ? mainMenuSceneName : world().Get<engine::Preferences>().GetString(kSceneNameKey, "");
}

void SceneLoader::Start() { StartSequence(SceneLoad()); }

engine::Sequence SceneLoader::SceneLoad() {
  auto& scenes = world().scenes();
  // A name the build does not hold would leave the player on this screen for good; the
  // main menu is the way back.
  if (scenes.IndexOf(sceneName) < 0 && sceneName != mainMenuSceneName && scenes.IndexOf(mainMenuSceneName) >= 0) {
    world().log().Error("the loading scene has no scene \"", sceneName, "\" to open; it opens \"", mainMenuSceneName,
                        "\" instead");
    sceneName = mainMenuSceneName;
  }
  const auto load = scenes.LoadSceneAsync(sceneName);
  while (!load->isDone) {
    if (loadingBar) loadingBar->SetFillAmount(load->progress / kLoadedProgress);
    co_await engine::NextFrame{};
  }
}

CRYPT_REGISTER_TYPE(SceneLoader) {
  t.Field("isStartScene", &SceneLoader::isStartScene);
  t.Field("sceneName", &SceneLoader::sceneName);
  t.Field("mainMenuSceneName", &SceneLoader::mainMenuSceneName);
  t.Field("loadingBar", &SceneLoader::loadingBar);
}

}  // namespace game
