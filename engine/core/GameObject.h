#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// Owned by its Scene; destroyed at the end of the frame in which Destroy was called.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MakeComponent.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
class World;

inline constexpr int kIgnoreRaycastLayer = 2;

class GameObject final : public Object {
 public:
  // The tag of an object no level or code has tagged.
  static constexpr const char* kDefaultTag = "Untagged";

  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // The id the level file gave the object ("#id" in references); empty for code-made objects.
  const std::string& levelId() const { return levelId_; }
  void SetLevelId(std::string id) { levelId_ = std::move(id); }
  // How traces and messages name the object: its level id, or its name when it has none.
  const std::string& label() const { return levelId_.empty() ? name_ : levelId_; }
  // Objects marked as traced report activation changes to the trace.
  bool traced() const { return traced_; }
  void SetTraced(bool traced) { traced_ = traced; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(MakeComponent<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The objects whose transforms are this one's children, in sibling order.
  std::vector<GameObject*> ChildObjects() const;
  bool pendingDestroy() const { return pendingDestroy_; }
  // Where the object stands in scene order: kept objects before the active scene's, and in
  // each scene in the order the objects joined it. Rosters sort by it.
  uint64_t sceneOrder() const { return sceneOrder_; }

 private:
  friend class Scene;
  friend class World;
  friend class Transform;

  // Runs Awake/OnEnable or OnDisable for this object and its descendants as their
  // active-in-hierarchy state changes.
  void PropagateActivation(bool nowActive);
  void Wake();
  void Sleep();
  // Moves the object to a new place in scene order, its components' roster places with it.
  void SetSceneOrder(uint64_t order);

  Scene* scene_;
  std::string name_;
  std::string tag_ = kDefaultTag;
  std::string levelId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool traced_ = false;
  bool pendingDestroy_ = false;
  uint64_t sceneOrder_ = 0;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (GameObject* child : ChildObjects())
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

}  // namespace engine

#include "engine/core/Transform.h"
