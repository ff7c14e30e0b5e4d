#pragma once
// A behaviour attached to a game object. The engine calls the virtual steps:
// Awake (the first time the object is active), OnEnable/OnDisable (with activation and
// the enabled flag), Start (once, before the first Update), Update (every frame),
// OnDestroy, the physics callbacks, OnAnimatorIK and OnGui.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
class GameObject;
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

 private:
  friend class GameObject;
  friend class World;

  void RunAwake();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool pendingDestroy_ = false;
};

}  // namespace engine
