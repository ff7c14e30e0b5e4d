#pragma once
// The world: the scenes, the clock, the scheduler, the random generator, the log and the
// subsystems of one running game, and the frame that drives them (Phase.h lists it).
//
// Nothing a world counts or remembers is shared with another world in the same process:
// instance ids, transform change stamps, log sinks and the faults already reported all
// live here. Services of upper layers (the platform's preferences and files, physics, the
// interface) are systems, found with Get<S>().
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerTag.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/Roster.h"
#include "engine/core/TagIndex.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame of `unscaledDt` seconds.
  void Step(float unscaledDt);

  Time& time() { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Trace& trace() { return trace_; }
  Log& log() { return log_; }
  Profiler& profiler() { return profiler_; }
  SceneManager& scenes() { return scenes_; }

  Scene& activeScene() { return *active_; }
  // Objects kept across scene loads live here.
  Scene& persistentScene() { return *persistent_; }

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with the tag in the active scene, else among the kept objects,
  // from the objects noted as their tags were set rather than by a walk over the scenes.
  GameObject* FindWithTag(const std::string& tag);
  // The player's object.
  GameObject* player() { return FindWithTag(kPlayerTag); }
  // Called by GameObject::SetTag, so FindWithTag knows the objects that carry each tag.
  void NoteTagChange(GameObject& object, const std::string& before) { tags_.NoteTag(object, before); }
  template <class T> T* FindObjectOfType(bool includeInactive = false) {
    if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }

  // The world's system of type S: made on first use with S(World&), or installed by whoever
  // made the world when it needs more than the world to be made.
  template <class S> S& Get() {
    if (S* s = Find<S>()) return *s;
    if constexpr (std::is_constructible_v<S, World&>) {
      return Install(std::make_unique<S>(*this));
    } else {
      throw std::logic_error(std::string("this world has no ") + typeid(S).name() + "; its maker installs it");
    }
  }
  template <class S> S* Find() {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second);
  }
  template <class S> S& Install(std::unique_ptr<S> system) {
    S& s = *system;
    AddSystem(typeid(S), S::kOrder, std::move(system));
    return s;
  }

  // The components due to Start: awake and enabled on an active object, not yet started.
  Roster& starters() { return starters_; }
  // The components whose Update the Update phase calls, and whose OnGui the interface's
  // passes call (see Component).
  Roster& updaters() { return updaters_; }
  Roster& guiDrawers() { return guiDrawers_; }
  // The roster a subsystem drives, named by the kind of component in it (UiElement,
  // Animated, ...); made on first use. The world keeps it, so components can join it before
  // the subsystem is made.
  template <class Kind> Roster& RosterOf() {
    auto& roster = rosters_[typeid(Kind)];
    if (!roster) roster = std::make_unique<Roster>();
    return *roster;
  }

  // Counters of this world: instance ids from 1, transform change stamps from 2 (1 is the
  // stamp of a transform that never moved).
  uint64_t NextInstanceId() { return nextInstanceId_++; }
  // The last id handed out: whatever has a greater one was made after this was read.
  uint64_t lastInstanceId() const { return nextInstanceId_ - 1; }
  uint64_t NextChangeStamp() { return nextChangeStamp_++; }
  // A place in scene order for an object joining `scene` (GameObject::sceneOrder).
  uint64_t NextSceneOrder(const Scene& scene) {
    return (&scene == persistent_.get() ? 0 : kActiveSceneOrders) + nextSceneOrder_++;
  }
  // Changes whenever the shape of the scenes does: an object made, destroyed, given a new
  // parent, sibling place or scene, a component added or removed. What the interface
  // derives from the hierarchy is kept until it changes.
  uint64_t structureStamp() const { return structureStamp_; }
  void NoteStructureChange() { ++structureStamp_; }

 private:
  friend class SceneManager;

  struct Ordered {
    SystemOrder order;
    WorldSystem* system;
  };

  void AddSystem(std::type_index type, SystemOrder order, std::unique_ptr<WorldSystem> system);
  void ForEachSystem(const std::function<void(WorldSystem&)>& call);
  void RunOwnPart(Phase phase);
  void StartPending();
  void UpdateAll();
  void FlushDestroyed();
  // Replaces the active scene: the old one's objects are destroyed, the new one built.
  void ReplaceActiveScene(const std::string& name, int buildIndex, const std::function<void(Scene&)>& build);

  // The active scene's objects come after every kept one.
  static constexpr uint64_t kActiveSceneOrders = uint64_t{1} << 63;

  uint64_t nextInstanceId_ = 1;
  uint64_t nextChangeStamp_ = 2;
  uint64_t nextSceneOrder_ = 1;
  uint64_t structureStamp_ = 1;
  // Before the scenes, so their components can leave them as the scenes go.
  Roster starters_;
  Roster updaters_;
  Roster guiDrawers_;
  std::unordered_map<std::type_index, std::unique_ptr<Roster>> rosters_;
  TagIndex tags_;
  Log log_;
  Time time_;
  Random random_;
  Trace trace_;
  Profiler profiler_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::unordered_map<std::type_index, WorldSystem*> systems_;
  // Owned in the order they were made, so they go in reverse (a system may use one made
  // before it); run in their SystemOrder.
  std::vector<std::unique_ptr<WorldSystem>> made_;
  std::vector<Ordered> runOrder_;
  // Where each ForEachSystem in progress stands in runOrder_ (nested by scene loads).
  std::vector<size_t> cursors_;
  int logSink_ = 0;
};

}  // namespace engine
