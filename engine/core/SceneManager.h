#pragma once
// The build list (scene 0, 1, ... by name) and scene loading. A load switches scenes at the
// end of the frame: the old scene's objects and their sequences are destroyed, kept objects
// survive, the new scene is built and woken, and its components start in the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

struct SceneEntry {
  std::string name;
  // Fills a fresh scene with its objects (the level loader, or code in tests).
  std::function<void(Scene&)> build;
};

// Progress of an asynchronous load: 0 to 0.9 while loading, 1 once the switch is done.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void SetBuildList(std::vector<SceneEntry> scenes) { build_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return build_; }
  int IndexOf(const std::string& name) const;

  // Requests a switch at the end of this frame; false (and an error in the log) when the
  // scene is not in the build list.
  bool LoadScene(int buildIndex);
  bool LoadScene(const std::string& name);
  // Loads over `asyncFrames` frames, then switches at the end of the last one.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  // Switches at once, outside the frame (start-up, tests).
  bool LoadNow(int buildIndex);
  bool LoadNow(const std::string& name);
  // A scene that is not in the build list, switched to at once.
  void LoadNow(const SceneEntry& entry);

  const std::string& activeSceneName() const;
  void SetAsyncFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

  // World only: end of frame.
  void ApplyPending();

 private:
  struct Pending {
    int index;
    std::string how;
    std::shared_ptr<AsyncLoad> async;
    int framesLeft;
  };
  std::optional<int> Resolve(int index, const std::string& name) const;
  void Switch(int index, const std::string& how);

  World& world_;
  std::vector<SceneEntry> build_;
  std::optional<Pending> pending_;
  int asyncFrames_ = 10;
};

}  // namespace engine
