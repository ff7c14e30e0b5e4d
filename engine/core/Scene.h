#pragma once
// A scene: the game objects of one level or menu, in scene order (creation order), and
// its root transforms in sibling order. The world also keeps one scene of objects that
// survive scene loads.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class World;
struct Asset;

class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Per-scene settings from the level file ("navigation", "physics", ...); subsystems read
  // their own section.
  const nlohmann::json& settings() const { return *settings_; }
  void SetSettings(nlohmann::json settings);
  int buildIndex() const { return buildIndex_; }
  World& world() const { return *world_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<Transform*>& roots() const { return roots_; }

  GameObject* FindWithTag(const std::string& tag) const;
  GameObject* FindByLevelId(const std::string& id) const;
  GameObject* FindByName(const std::string& name) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& obj : objects_) {
      if (obj->pendingDestroy() || (!includeInactive && !obj->activeInHierarchy())) continue;
      if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& obj : objects_) {
      if (obj->pendingDestroy() || (!includeInactive && !obj->activeInHierarchy())) continue;
      for (T* t : obj->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  // The assets the scene's level declared, by kind and name, so that anything that sets
  // fields later (the console, copies of objects) finds them too.
  void AddAsset(const std::string& kind, std::shared_ptr<const Asset> asset);
  std::shared_ptr<const Asset> FindAsset(const std::string& kind, const std::string& name) const;

  // While a scene loads, objects are made and their fields set without waking them;
  // EndLoad then runs Awake/OnEnable of the active objects in scene order.
  void BeginLoad() { loading_ = true; }
  void EndLoad();
  bool loading() const { return loading_; }

 private:
  friend class Transform;
  friend class World;

  // Moves an object tree into this scene: a root kept across scene loads, or a child put
  // under one of this scene's objects (a child lives in its parent's scene).
  void Adopt(Scene& from, GameObject& root);
  // Removes an object tree at once: OnDisable, OnDestroy, then deletion.
  void DestroyNow(GameObject& root);
  void DestroyAll();

  World* world_;
  std::string name_;
  int buildIndex_;
  bool loading_ = false;
  // Behind a pointer, so that this header needs only json's declarations.
  std::unique_ptr<nlohmann::json> settings_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const Asset>> assets_;
};

}  // namespace engine
