// Prefabs: object trees defined once (in the level or a file it includes) and placed as
// instances, each of its objects given the id "instance/child".
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"

namespace engine::loading {

namespace {

// The root has depth 0, so a chain of 17 objects passes and an 18th is a fault.
constexpr int kMaxPrefabDepth = 16;

// An instance cannot write "tag", "layer", "traced" or "components": these belong to the prefab's
// root.
const std::vector<std::string> kInstanceKeys = {"id",       "prefab",   "name",  "parent",   "position",
                                                "rotation", "scale",    "active", "overrides"};
// There is no "parent", since nesting under "children" gives it, and no "prefab", so a prefab
// cannot place another.
const std::vector<std::string> kPrefabNodeKeys = {"id",       "name",     "tag",      "layer", "active",     "traced",
                                                  "position", "rotation", "scale",    "components", "children"};

}  // namespace

// Flattens each tree into a list in which a parent comes before its children, an order
// PlaceInstance depends on. Nodes point into the document, so it must outlive load.prefabs.
void ReadPrefabs(LoadState& load, const Json& doc) {
  const Json* all = Member(doc, "prefabs");
  if (!all) return;
  if (!all->is_object()) load.Fail("\"prefabs\" must be an object of name: object tree, got " + Quote(*all));
  for (auto& [name, root] : all->items()) {
    load.At("prefab \"" + name + "\"");
    // A level cannot quietly replace a shared prefab: two definitions are a fault.
    if (auto seen = load.prefabs.find(name); seen != load.prefabs.end())
      load.Fail("defined in " + seen->second.file + " too");
    Prefab prefab{name, load.place.file, {}};
    // Depth-first with an explicit stack, children in declaration order.
    std::vector<std::tuple<const Json*, int, int>> stack{{&root, -1, 0}};
    // Kept per prefab, so two prefabs may use the same ids.
    std::unordered_map<std::string, int> seen;
    while (!stack.empty()) {
      auto [node, parent, depth] = stack.back();
      stack.pop_back();
      load.At("prefab \"" + name + "\"");
      if (!node->is_object()) load.Fail("a prefab object is a JSON object, got " + Quote(*node));
      // Only the root may go without an id, as it takes the instance's. The others need one to
      // build "instance/child".
      const std::string id = load.Text(*node, "id", parent >= 0);
      if (!id.empty()) {
        load.CheckId(id);
        load.At("prefab \"" + name + "\" object \"" + id + "\"");
        if (!seen.emplace(id, static_cast<int>(prefab.nodes.size())).second) load.Fail("duplicate id in the prefab");
      }
      load.CheckKeys(*node, kPrefabNodeKeys, "object");
      if (depth > kMaxPrefabDepth) load.Fail("nested deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
      CheckComponentShapes(load, *node);
      // Taken before the push, so it is this node's own position, which its children record as
      // their parent.
      const int index = static_cast<int>(prefab.nodes.size());
      prefab.nodes.push_back({node, id, parent});
      if (const Json* children = Member(*node, "children")) {
        if (!children->is_array()) load.Fail("\"children\" must be a list of objects, got " + Quote(*children));
        // Pushed in reverse because the last one pushed is popped first: for children a, b the
        // stack gets b then a, and a's whole subtree is read before b.
        for (auto it = children->rbegin(); it != children->rend(); ++it) stack.emplace_back(&*it, index, depth + 1);
      }
    }
    load.prefabs.emplace(name, std::move(prefab));
  }
}

// Ids are flat however deep the tree: in instance "cart1", a "bolt" nested under "wheel" becomes
// "cart1/bolt", not "cart1/wheel/bolt".
void PlaceInstance(LoadState& load, const Json& o, const std::string& id) {
  load.CheckKeys(o, kInstanceKeys, "prefab instance");
  const std::string name = load.Text(o, "prefab", true);
  auto it = load.prefabs.find(name);
  if (it == load.prefabs.end()) load.Fail("unknown prefab \"" + name + "\"");
  const Prefab& prefab = it->second;
  if (const Json* overrides = Member(o, "overrides"); overrides && !overrides->is_object())
    load.Fail("\"overrides\" must be an object of \"child/Type.field\": value, got " + Quote(*overrides));

  // Held on the heap so that the pointer each Decl keeps stays good when load.instances grows.
  auto instance = std::make_unique<Instance>(Instance{id, &prefab, &o, {}});
  for (const PrefabNode& node : prefab.nodes)
    if (!node.id.empty()) instance->local[node.id] = node.parent < 0 ? id : id + "/" + node.id;

  // Maps a node's index in the prefab to its index in load.decls, which may already hold other
  // objects.
  std::vector<size_t> made;
  for (const PrefabNode& node : prefab.nodes) {
    const std::string full = node.parent < 0 ? id : id + "/" + node.id;
    load.At(ObjectWhere(full));
    Decl& d = Declare(load, full, *node.def);
    d.instance = instance.get();
    made.push_back(load.decls.size() - 1);
    if (node.parent < 0) {
      d.instanceRoot = true;
      d.parentId = ParentId(load, o);
      // The instance's name wins, then the prefab root's, then the instance id, which Make falls
      // back to.
      std::string objectName = load.Text(o, "name", false);
      if (objectName.empty()) objectName = load.Text(*node.def, "name", false);
      Make(load, d, objectName, id);
    } else {
      // The parent is already declared, since nodes list parents first. ResolveParents later turns
      // this id into an index, as for any other object.
      d.parentId = load.decls[made[static_cast<size_t>(node.parent)]].id;
      Make(load, d, load.Text(*node.def, "name", false), node.id);
    }
  }
  load.instances.push_back(std::move(instance));
}

}  // namespace engine::loading
