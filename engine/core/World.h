#pragma once
// The world: the scenes, the clock, the scheduler, the random generator, the platform
// services and the engine subsystems of one running game, and the frame that drives them.
//
// World::Step runs, in order: input; physics and its trigger/contact calls; Start of the
// components that have not started; Update of every enabled component of every active
// object in scene order; timed sequences and delayed calls that are due; navigation;
// animation and the look-at pass; GUI passes; then deferred destruction and a requested
// scene change.
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SceneManager.h"

namespace engine {

struct WorldConfig {
  uint64_t seed = 1;
  AppConfig app;
  // The preference file; empty means "prefs.json" in the data directory.
  std::filesystem::path prefsFile;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame of `unscaledDt` seconds.
  void Step(float unscaledDt);

  Time& time() { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Trace& trace() { return trace_; }
  Profiler& profiler() { return profiler_; }
  Preferences& prefs() { return *prefs_; }
  AppServices& app() { return *app_; }
  SceneManager& scenes() { return *scenes_; }

  Scene& activeScene() { return *active_; }
  // Objects kept across scene loads live here.
  Scene& persistentScene() { return *persistent_; }

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // Searches the active scene, then the kept objects; active objects only.
  GameObject* FindWithTag(const std::string& tag);
  template <class T> T* FindObjectOfType(bool includeInactive = false) {
    if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }

  // The world's subsystem of type S, made on first use with S(World&).
  template <class S> S& Get() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto system = std::make_unique<S>(*this);
    S& s = *system;
    systems_.emplace(typeid(S), system.get());
    systemOrder_.push_back(std::move(system));
    return s;
  }
  template <class S> S* Find() {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second);
  }

 private:
  friend class SceneManager;

  void RunPhase(Phase phase, const std::string& name);
  void StartPending(Scene& scene);
  void UpdateAll(Scene& scene);
  void FlushDestroyed();
  // Replaces the active scene: the old one's objects are destroyed, the new one built.
  void ReplaceActiveScene(const std::string& name, int buildIndex, const std::function<void(Scene&)>& build);

  Time time_;
  Random random_;
  Trace trace_;
  Profiler profiler_;
  Scheduler scheduler_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::unordered_map<std::type_index, WorldSystem*> systems_;
  std::vector<std::unique_ptr<WorldSystem>> systemOrder_;
  int logSink_ = 0;
};

}  // namespace engine
