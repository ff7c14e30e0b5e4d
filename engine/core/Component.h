#pragma once
// A behaviour attached to a game object. The engine calls the virtual steps:
// Awake (the first time the object is active), OnEnable/OnDisable (with activation and
// the enabled flag), Start (once, before the first Update), Update (every frame),
// OnDestroy, the physics callbacks, OnAnimatorIK and OnGui.
//
// The frame reaches a component through rosters (Roster.h) rather than by visiting every
// object: while it is enabled on an active object it is in the world's roster of updates if
// its type defines Update, of GUI passes if it defines OnGui, and in whatever rosters of
// subsystems its type joins (JoinSystems).
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
class GameObject;
class Roster;
class Scene;
class Transform;
class World;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnAnimatorIK(int /*layer*/) {}
  virtual void OnGui() {}
  // After a field was written by name (a level load, the console's `set`, a copy): a
  // component that hands its fields to a subsystem (a collider's size to physics) tells it.
  virtual void OnFieldsChanged() {}

  // Timed sequences and delayed calls, owned by this component.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  void Invoke(const std::string& method, float delaySeconds);
  // The same by one of the type's own declared operations, scheduled under the name the
  // type declares for it: a renamed operation fails to build rather than at the call.
  template <class T, class R> void Invoke(R (T::*operation)(), float delaySeconds) {
    static_assert(std::is_base_of_v<Component, T>);
    InvokeDeclared(typeid(T), std::any(operation), delaySeconds);
  }
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

  template <class T> T* GetComponent() const;

  // Runs before every component's Awake, wherever the engine wakes it: the type registry
  // fills there the references a type takes from its own object.
  using BeforeAwake = void (*)(Component&);
  static void SetBeforeAwake(BeforeAwake hook);

  // Engine bookkeeping, read by GameObject and World.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // The per-frame steps a component's type defines (see MakeComponent).
  static constexpr uint8_t kUpdateStep = 1;
  static constexpr uint8_t kGuiStep = 2;
  uint8_t frameSteps() const { return frameSteps_; }

 protected:
  // Engine components that a subsystem drives add themselves to its roster here
  // (world().RosterOf<Kind>().Add(*this)). Called as the component becomes enabled on an
  // active object, before its OnEnable; the core takes it out of every roster it joined
  // when it stops being so.
  virtual void JoinSystems() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Roster;
  template <class T, class... Args> friend std::unique_ptr<T> MakeComponent(Args&&... args);

  // OnEnable and OnDisable where they are due, with the rosters joined and left around them.
  void Enable();
  void Disable();
  void LeaveRosters();

  void RunAwake();
  void InvokeDeclared(std::type_index type, const std::any& operation, float delaySeconds);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool pendingDestroy_ = false;
  uint8_t frameSteps_ = kUpdateStep | kGuiStep;
  std::vector<Roster*> rosters_;
};

}  // namespace engine
