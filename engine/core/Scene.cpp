/*
 * Owns the game objects of one scene and carries them through creation, waking, moving between
 * scenes and destruction. objects_ holds the ownership, while roots_ only points at transforms
 * without a parent, so adding, adopting or destroying a tree has to keep both in step. The world
 * hands out the scene order numbers and is told of each such change. Adopt and DestroyNow gather
 * the tree with TreeOf first and then work from that list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Scene::~Scene() { DestroyAll(); }

void Scene::SetSettings(nlohmann::json settings) { *settings_ = std::move(settings); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& obj = *objects_.back();
  obj.sceneOrder_ = world_->NextSceneOrder(*this);
  roots_.push_back(&obj.transform());
  world_->NoteStructureChange();
  if (parent) obj.transform().SetParent(parent, false);
  return obj;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto& obj : objects_)
    if (!obj->pendingDestroy() && obj->activeInHierarchy() && obj->tag() == tag) return obj.get();
  return nullptr;
}

GameObject* Scene::FindByLevelId(const std::string& id) const {
  for (auto& obj : objects_)
    if (obj->levelId() == id) return obj.get();
  return nullptr;
}

GameObject* Scene::FindByName(const std::string& name) const {
  for (auto& obj : objects_)
    if (obj->name() == name) return obj.get();
  return nullptr;
}

void Scene::AddAsset(const std::string& kind, std::shared_ptr<const Asset> asset) {
  // The key is built from asset->name before the assignment empties the pointer. A null asset is
  // ignored; a second one of the same kind and name replaces the first.
  if (asset) assets_[{kind, asset->name}] = std::move(asset);
}

std::shared_ptr<const Asset> Scene::FindAsset(const std::string& kind, const std::string& name) const {
  auto it = assets_.find({kind, name});
  return it == assets_.end() ? nullptr : it->second;
}

void Scene::EndLoad() {
  loading_ = false;
  // Awake may create or activate objects; those wake by themselves. It may also move its
  // object to the kept scene, so the loaded objects are walked from a list of their own.
  std::vector<Ref<GameObject>> loaded;
  for (auto& obj : objects_) loaded.emplace_back(obj.get());
  // An earlier Awake may have destroyed or deactivated an object further down the list, so each is
  // tested when its turn comes.
  for (const Ref<GameObject>& obj : loaded)
    if (obj && obj->activeInHierarchy() && !obj->pendingDestroy()) obj->Wake();
}

namespace {

// The object and all its descendants.
std::vector<GameObject*> TreeOf(GameObject& root) {
  // A parent precedes its children, but siblings come out last first: a root with children A and B
  // gives root, B, A.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* obj = stack.back();
    stack.pop_back();
    tree.push_back(obj);
    for (GameObject* child : obj->ChildObjects()) stack.push_back(child);
  }
  return tree;
}

}  // namespace

void Scene::Adopt(Scene& from, GameObject& root) {
  const std::vector<GameObject*> tree = TreeOf(root);
  // A child moved under one of ours is in its parent's list already.
  if (!root.transform().parent()) {
    std::erase(from.roots_, &root.transform());
    roots_.push_back(&root.transform());
  }
  for (GameObject* obj : tree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const auto& p) { return p.get() == obj; });
    objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    obj->scene_ = this;
    obj->SetSceneOrder(world_->NextSceneOrder(*this));
  }
  world_->NoteStructureChange();
}

void Scene::DestroyNow(GameObject& root) {
  if (root.activeInHierarchy()) root.Sleep();
  const std::vector<GameObject*> tree = TreeOf(root);
  // OnDestroy runs across the whole tree before anything is deleted, so a handler can still reach
  // the tree's other objects.
  for (GameObject* obj : tree)
    for (auto& c : obj->components_)
      if (c->awoken()) c->OnDestroy();
  // Comes after the OnDestroy calls, so that sequences and delayed calls they start are ended too.
  for (GameObject* obj : tree)
    for (auto& c : obj->components_) world_->scheduler().Forget(*c);

  Transform& t = root.transform();
  if (t.parent_)
    std::erase(t.parent_->children_, &t);
  else
    std::erase(roots_, &t);
  t.parent_ = nullptr;
  std::erase_if(objects_, [&](const auto& p) {
    return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
  });
  world_->NoteStructureChange();
}

// DestroyNow takes the root out of roots_, which is what lets the loop end; roots created by a
// handler meanwhile are destroyed as well.
void Scene::DestroyAll() {
  while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
  objects_.clear();
}

}  // namespace engine
