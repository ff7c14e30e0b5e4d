#include "engine/ui/UiDrawOrder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"

namespace engine {

namespace {

// Where an object stands in hierarchy order: its root canvas's sorting order, its scene
// (kept first), its root's place among the roots, then its place among its siblings at
// every level down.
using Path = std::vector<int64_t>;

int64_t IndexIn(const std::vector<Transform*>& list, const Transform& t) {
  return std::find(list.begin(), list.end(), &t) - list.begin();
}

}  // namespace

void UiDrawOrder::Refresh(World& world) {
  Roster& roster = world.RosterOf<UiElement>();
  if (built_ && roster.version() == rosterVersion_ && world.structureStamp() == structureStamp_) return;
  built_ = true;
  rosterVersion_ = roster.version();
  structureStamp_ = world.structureStamp();
  nodes_.clear();
  entries_.clear();

  std::unordered_map<const GameObject*, size_t> nodeOf;
  std::vector<Path> paths;
  // The object's node, made after its ancestors' so a parent is always laid out first.
  auto nodeFor = [&](const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t && !nodeOf.contains(&t->gameObject()); t = t->parent())
      chain.push_back(&t->gameObject());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const GameObject& obj = **it;
      const Transform* parent = obj.transform().parent();
      Path path;
      std::ptrdiff_t parentNode = -1;
      if (parent) {
        parentNode = static_cast<std::ptrdiff_t>(nodeOf.at(&parent->gameObject()));
        path = paths[static_cast<size_t>(parentNode)];
        path.push_back(IndexIn(parent->children(), obj.transform()));
      } else {
        const Canvas* canvas = obj.GetComponent<Canvas>();
        path = {canvas ? canvas->sortingOrder : 0, &obj.scene() == &world.persistentScene() ? 0 : 1,
                IndexIn(obj.scene().roots(), obj.transform())};
      }
      nodeOf.emplace(&obj, nodes_.size());
      nodes_.push_back({&obj, parentNode, obj.GetComponent<Canvas>(), obj.GetComponent<UiRect>()});
      paths.push_back(std::move(path));
    }
    return nodeOf.at(&object);
  };

  struct Keyed {
    Path path;
    Entry entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(roster.size());
  for (size_t i = 0; i < roster.size(); ++i) {
    auto& element = static_cast<UiElement&>(roster[i]);
    const size_t node = nodeFor(element.gameObject());
    // An object's own elements sort before its children, whose next step is 0 or more.
    Path path = paths[node];
    path.push_back(-1);
    path.push_back(static_cast<int64_t>(element.InstanceId()));
    keyed.push_back({std::move(path), {&element, node}});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.path < b.path; });
  for (const Keyed& k : keyed) entries_.push_back(k.entry);
}

void UiDrawOrder::LayOut(const Vec2& screen) {
  layouts_.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    const UiLayout* parent = n.parent >= 0 ? &layouts_[static_cast<size_t>(n.parent)] : nullptr;
    layouts_[i] = LayoutWithin(parent, n.canvas, n.rect, screen);
  }
}

}  // namespace engine
