// Objects: each made with its components in file order, not yet woken; fields come once
// every object exists.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::loading {

namespace {

// Far beyond any level of the game, and low enough that a hostile file of prefab
// instances cannot make the load take minutes.
constexpr size_t kMaxObjects = 20000;

// "prefab" is absent here because DeclareObjects sends any object that has it to PlaceInstance,
// which checks its own list of keys.
const std::vector<std::string> kObjectKeys = {"id",       "name",     "tag",      "layer", "active",    "traced",
                                              "parent",   "position", "rotation", "scale", "components"};

}  // namespace

void DeclareObjects(LoadState& load, const Json& doc) {
  const Json& list = load.List(doc, "objects");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& o = list[i];
    // Faults name the object by its index until its id has been read and checked, and by its id
    // from then on.
    load.At("object " + std::to_string(i));
    if (!o.is_object()) load.Fail("an object is {\"id\": ..., ...}, got " + Quote(o));
    const std::string id = load.Text(o, "id", true);
    load.CheckId(id);
    load.At(ObjectWhere(id));
    if (Member(o, "prefab")) {
      PlaceInstance(load, o, id);
      continue;
    }
    load.CheckKeys(o, kObjectKeys, "object");
    // Must come before Make, which dereferences the type it finds for each component without a
    // null test.
    CheckComponentShapes(load, o);
    // The reference lasts only until the next Declare, which may grow load.decls and move its
    // elements.
    Decl& d = Declare(load, id, o);
    d.parentId = ParentId(load, o);
    Make(load, d, load.Text(o, "name", false), id);
  }
}

// "#door" and "door" both give "door". Only one '#' is dropped, so "##door" leaves "#door", which
// CheckId allows no object to have and ResolveParents then reports as unknown.
std::string ParentId(const LoadState& load, const Json& o) {
  std::string parent = load.Text(o, "parent", false);
  if (!parent.empty() && parent[0] == '#') parent.erase(0, 1);
  return parent;
}

// Stores the index the new entry is about to take, so ids and decls stay in step. The definition
// is kept by pointer and must outlive the entry, and d.object stays null until Make runs.
Decl& Declare(LoadState& load, const std::string& id, const Json& def) {
  if (load.decls.size() >= kMaxObjects) load.Fail("a level holds at most " + std::to_string(kMaxObjects) + " objects");
  if (auto it = load.ids.find(id); it != load.ids.end())
    load.Fail("duplicate id (object " + std::to_string(it->second) + " has it too)");
  load.ids.emplace(id, load.decls.size());
  Decl& d = load.decls.emplace_back();
  d.id = id;
  d.where = ObjectWhere(id);
  d.def = &def;
  return d;
}

// For the root of a prefab instance, d.instance and d.instanceRoot must be set before this call,
// since "active" is read through them.
void Make(LoadState& load, Decl& d, std::string name, const std::string& fallbackName) {
  const Json& def = *d.def;
  load.At(d.where);
  GameObject& obj = load.scene.CreateObject(name.empty() ? fallbackName : std::move(name));
  d.object = &obj;
  obj.SetLevelId(d.id);
  obj.SetTag(Member(def, "tag") ? load.Text(def, "tag", false) : "Untagged");
  if (const Json* layer = Member(def, "layer")) {
    // Read as 64 bits so the range is tested before narrowing: 4294967296 could otherwise become 0
    // as an int and pass.
    if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31)
      load.Fail("\"layer\" must be a whole number 0..31, got " + Quote(*layer));
    obj.SetLayer(layer->get<int>());
  }
  bool active = load.Flag(def, "active", true);
  // The instance's own "active" wins, and the prefab root's value is the fallback. Tag, layer and
  // traced come from the prefab root alone.
  if (d.instanceRoot) active = load.Flag(*d.instance->def, "active", active);
  obj.SetActive(active);
  // After SetActive: the trace hears activation changes from play, not from the load.
  obj.SetTraced(load.Flag(def, "traced", false));
  if (const Json* list = Member(def, "components")) {
    for (const Json& c : *list) {
      const TypeInfo* type = TypeRegistry::Get().Find(c.at("type").get<std::string>());
      load.At(d.where, type->name);
      Component& made = obj.AddComponent(type->create());
      made.SetEnabled(load.Flag(c, "enabled", true));
      d.components.emplace_back(&made, &c);
    }
  }
}

}  // namespace engine::loading
