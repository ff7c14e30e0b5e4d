/*
 * Runs a scene object's life: it builds the Transform, owns the components and wakes or disables
 * them as the object's effective active state changes. SetActive compares that state before and
 * after the flag flips and passes a change to PropagateActivation, which walks down the hierarchy
 * through Wake or Sleep. While the scene is loading, neither that walk nor AddComponent runs a
 * callback. Callbacks can change the object midway, so the loops go by index and read the state
 * again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Roster.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  // The object takes its id before its Transform does, so the first object of a fresh world gets 1
  // and its Transform 2.
  instanceId_ = world().NextInstanceId();
  auto transform = MakeComponent<Transform>();
  transform->instanceId_ = world().NextInstanceId();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go in reverse order; the Transform, created first, goes last.
  while (!components_.empty()) components_.pop_back();
}

World& GameObject::world() const { return scene_->world(); }

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  const std::string before = std::exchange(tag_, std::move(tag));
  world().NoteTagChange(*this, before);
}

void GameObject::SetLayer(int layer) {
  // LayerMask keeps one bit per layer in 32 bits, so 31 is the last that fits; a rejected value
  // leaves the old layer.
  if (layer < 0 || layer > 31) {
    world().log().Error("object \"", name_, "\": layer ", layer, " is outside 0..31");
    return;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Under an inactive parent both readings are false, so the flag changes but no component is
  // called.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (traced_) world().trace().Emit("active", {{"object", label()}, {"active", active}});
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

std::vector<GameObject*> GameObject::ChildObjects() const {
  std::vector<GameObject*> out;
  out.reserve(transform_->children().size());
  for (Transform* child : transform_->children()) out.push_back(&child->gameObject());
  return out;
}

void GameObject::PropagateActivation(bool nowActive) {
  if (scene_->loading()) return;
  if (nowActive) {
    Wake();
    // ChildObjects returns a copy, so callbacks may reparent children during the loop.
    for (GameObject* child : ChildObjects())
      if (child->activeSelf_ && activeInHierarchy()) child->PropagateActivation(true);
  } else {
    Sleep();
  }
}

void GameObject::Wake() {
  // Awake or OnEnable may add components or switch this object off again.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy()) return;
    Component* c = components_[i].get();
    if (c->pendingDestroy_) continue;
    if (!c->awoken_) c->RunAwake();
    if (c->enabled_ && !c->enableCalled_ && activeInHierarchy()) c->Enable();
  }
}

void GameObject::Sleep() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enableCalled_) c->Disable();
    // As in most engines, an object switched off ends its running sequences; its
    // delayed calls still fire.
    world().scheduler().StopAll(*c);
  }
  for (GameObject* child : ChildObjects())
    if (child->activeSelf_) child->Sleep();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->instanceId_ = world().NextInstanceId();
  components_.push_back(std::move(component));
  // Refers to the component, not its slot, so it survives components_ growing during Awake.
  Component& c = *components_.back();
  if (!scene_->loading() && activeInHierarchy()) {
    c.RunAwake();
    if (c.enabled_ && !c.enableCalled_ && activeInHierarchy()) c.Enable();
  }
  world().NoteStructureChange();
  return c;
}

// Each component leaves its rosters under the old order and rejoins under the new one, since
// rosters sort by it. The copied lists remember where to rejoin.
void GameObject::SetSceneOrder(uint64_t order) {
  std::vector<std::pair<Component*, std::vector<Roster*>>> places;
  for (auto& c : components_) {
    if (c->rosters_.empty()) continue;
    places.emplace_back(c.get(), c->rosters_);
    c->LeaveRosters();
  }
  sceneOrder_ = order;
  for (auto& [c, rosters] : places)
    for (Roster* roster : rosters) roster->Add(*c);
}

}  // namespace engine
