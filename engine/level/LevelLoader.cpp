#include "engine/level/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/level/IncludePath.h"
#include "engine/level/LevelJson.h"
#include "engine/platform/AtomicFile.h"
#include "engine/reflect/AssetTypes.h"
#include "engine/reflect/LevelLimits.h"
#include "engine/reflect/SettingsSections.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Far beyond any level of the game, and low enough that a hostile file of prefab
// instances cannot make the load take minutes.
constexpr size_t kMaxObjects = 20000;
constexpr int kMaxPrefabDepth = 16;
// Shared files are few and shallow; a chain longer than this is a mistake, not a library.
constexpr size_t kMaxIncludeDepth = 16;

const std::vector<std::string> kTopKeys = {"scene", "settings", "include", "assets", "prefabs", "objects"};
// A shared file holds what levels place and play, never a scene of its own.
const std::vector<std::string> kIncludeKeys = {"include", "assets", "prefabs"};
const std::vector<std::string> kObjectKeys = {"id",       "name",     "tag",      "layer", "active",    "traced",
                                              "parent",   "position", "rotation", "scale", "components"};
const std::vector<std::string> kInstanceKeys = {"id",       "prefab",   "name",  "parent",   "position",
                                                "rotation", "scale",    "active", "overrides"};
const std::vector<std::string> kPrefabNodeKeys = {"id",       "name",     "tag",      "layer", "active",     "traced",
                                                  "position", "rotation", "scale",    "components", "children"};

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// One object of a prefab: its definition, its id inside the prefab ("" for a root without
// one) and the index of its parent node (-1 for the root).
struct PrefabNode {
  const Json* def;
  std::string id;
  int parent;
};

struct Prefab {
  std::string name;
  std::string file;               // the file that defines it, for messages
  std::vector<PrefabNode> nodes;  // depth-first, the root first
};

// One placed prefab: ids inside the prefab map to the ids made for this instance.
struct Instance {
  std::string id;
  const Prefab* prefab;
  const Json* def;
  std::unordered_map<std::string, std::string> local;
};

// One object the level makes, in file order.
struct Decl {
  std::string id;
  std::string where;  // `object "id"` for messages
  const Json* def;
  const Instance* instance = nullptr;  // the prefab instance it belongs to
  bool instanceRoot = false;
  std::string parentId;  // as written, without '#'; empty for a root
  int parent = -1;
  GameObject* object = nullptr;
  std::vector<std::pair<Component*, const Json*>> components;
};

// Resolves "#id" among the level's own objects; inside a prefab, the prefab's own ids first.
class LevelContext : public LoadContext {
 public:
  LevelContext(const std::unordered_map<std::string, size_t>& ids, const std::vector<Decl>& decls,
               const std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>>& assets)
      : ids_(ids), decls_(decls), assets_(assets) {}

  void SetInstance(const Instance* instance) { instance_ = instance; }

  GameObject* FindObject(std::string_view id) override {
    std::string key(id);
    if (instance_)
      if (auto it = instance_->local.find(key); it != instance_->local.end()) key = it->second;
    auto it = ids_.find(key);
    return it == ids_.end() ? nullptr : decls_[it->second].object;
  }

  std::shared_ptr<const Asset> FindAsset(std::string_view kind, std::string_view name) override {
    auto it = assets_.find({std::string(kind), std::string(name)});
    return it == assets_.end() ? nullptr : it->second;
  }

 private:
  const std::unordered_map<std::string, size_t>& ids_;
  const std::vector<Decl>& decls_;
  const std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>>& assets_;
  const Instance* instance_ = nullptr;
};

class Loader {
 public:
  Loader(Scene& scene, const std::string& file, std::filesystem::path levelsDir)
      : scene_(scene), levelsDir_(std::move(levelsDir)), ctx_(ids_, decls_, assets_) {
    place_.file = file;
  }

  void Load(const Json& doc) {
    try {
      ReadTop(doc);
      // An include that leads back to the level is a cycle, not a shared file that happens
      // to hold objects.
      if (!levelsDir_.empty()) levelKey_ = IncludeKeyOf(levelsDir_, place_.file);
      ReadShared(doc);
      DeclareObjects();
      ResolveParents();
      SetFields();
      ApplyOverrides();
      CheckNeeds();
      CheckLimits();
      // Kept by the scene only once the level stands, for whatever sets fields later.
      for (auto& [key, asset] : assets_) scene_.AddAsset(key.first, asset);
    } catch (const LevelError&) {
      throw;
    } catch (const std::exception& e) {
      // FieldError from a field or an asset reader, or anything else they let through:
      // reported where the load had got to.
      Fail(e.what());
    }
  }

  // Destroys what was made of a level that failed.
  void Discard() {
    if (doc_ && doc_->contains("settings")) scene_.SetSettings(Json::object());
    for (auto& d : decls_)
      if (d.object) scene_.world().Destroy(*d.object);
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const { throw LevelError(FormatFault(place_, problem)); }

  void At(std::string where, std::string type = "", std::string field = "") {
    place_.where = std::move(where);
    place_.type = std::move(type);
    place_.field = std::move(field);
  }

  static std::string ObjectWhere(const std::string& id) { return "object \"" + id + "\""; }

  void CheckKeys(const Json& j, const std::vector<std::string>& allowed, const char* what) {
    for (auto& [key, value] : j.items())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        Fail("unknown " + std::string(what) + " key \"" + key + "\" (expected " + Join(allowed) + ")");
  }

  const Json* Member(const Json& j, const char* key) const {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }

  std::string Text(const Json& j, const char* key, bool required) {
    const Json* v = Member(j, key);
    if (!v) {
      if (required) Fail("needs \"" + std::string(key) + "\"");
      return {};
    }
    if (!v->is_string()) Fail("\"" + std::string(key) + "\" must be a text, got " + Quote(*v));
    return v->get<std::string>();
  }

  bool Flag(const Json& j, const char* key, bool fallback) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail("\"" + std::string(key) + "\" must be true or false, got " + Quote(*v));
    return v->get<bool>();
  }

  // Ids name objects in references ("#id", "#id.Type") and in console commands, and the
  // loader builds "instance/child" for prefab objects: none of those characters fit.
  void CheckId(const std::string& id) {
    if (id.empty()) Fail("an id cannot be empty");
    if (id[0] == '@') Fail("id \"" + id + "\" cannot start with '@' (kept for objects made in code)");
    for (unsigned char c : id)
      if (c == '.' || c == '#' || c == '/' || c <= ' ' || c == 0x7f)
        Fail("id \"" + id + "\" cannot contain '.', '#', '/', spaces or control characters");
  }

  void ReadTop(const Json& doc) {
    if (!doc.is_object()) Fail("a level is a JSON object {\"scene\": ..., \"objects\": [...]}, got " + Quote(doc));
    doc_ = &doc;
    CheckKeys(doc, kTopKeys, "top-level");
    if (Text(doc, "scene", true).empty()) Fail("\"scene\" cannot be empty");
    if (const Json* s = Member(doc, "settings")) {
      if (!s->is_object()) Fail("\"settings\" must be an object of sections, got " + Quote(*s));
      CheckSettings(*s);
      scene_.SetSettings(*s);
    }
  }

  // Each section a subsystem registered is held to that subsystem's own limits.
  void CheckSettings(const Json& settings) {
    for (auto& [name, section] : settings.items()) {
      const SettingsCheck* check = SettingsSections::Get().Find(name);
      if (!check) continue;
      try {
        (*check)(section);
      } catch (const SettingError& e) {
        At("settings." + name + (e.key.empty() ? "" : "." + e.key));
        Fail(e.what());
      }
    }
    At("");
  }

  const Json& List(const Json& doc, const char* key) {
    static const Json empty = Json::array();
    const Json* v = Member(doc, key);
    if (!v) return empty;
    if (!v->is_array()) Fail("\"" + std::string(key) + "\" must be a list, got " + Quote(*v));
    return *v;
  }

  // A file's includes first, depth-first in list order, then its own assets and prefabs:
  // so a level's asset may name one that an include declares.
  void ReadShared(const Json& doc) {
    ReadIncludes(doc);
    ReadAssets(doc);
    ReadPrefabs(doc);
  }

  void ReadIncludes(const Json& doc) {
    const Json& list = List(doc, "include");
    for (size_t i = 0; i < list.size(); ++i) {
      At("include " + std::to_string(i));
      if (!list[i].is_string()) Fail("an include is the path of a file in the levels folder, got " + Quote(list[i]));
      const std::string written = list[i].get<std::string>();
      At("include \"" + written + "\"");
      if (levelsDir_.empty()) Fail("a level read from a text has no levels folder to include from");
      const IncludeTarget target = ResolveInclude(levelsDir_, written);
      if (!target.problem.empty()) Fail(target.problem);
      const bool backToLevel = !levelKey_.empty() && target.key == levelKey_;
      if (auto open = std::find(including_.begin(), including_.end(), target.key);
          backToLevel || open != including_.end()) {
        std::string chain = backToLevel ? levelKey_ + " -> " : "";
        for (auto it = backToLevel ? including_.begin() : open; it != including_.end(); ++it) chain += *it + " -> ";
        Fail("includes form a cycle: " + chain + target.key);
      }
      // Two files that both include a third share it; it is read once.
      if (!included_.insert(target.key).second) continue;
      if (including_.size() >= kMaxIncludeDepth)
        Fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files");
      const std::string label = target.file.string();
      std::string why;
      auto text = ReadFile(target.file, &why);
      if (!text) Fail(label + " cannot be read: " + why);
      Json parsed;
      try {
        parsed = ParseLevelJson(*text, label);
      } catch (const LevelError& e) {
        Fail(e.what());
      }
      const Json& shared = *sharedDocs_.emplace_back(std::make_unique<Json>(std::move(parsed)));
      const LevelPlace outer = place_;
      place_ = {label, "", "", ""};
      if (!shared.is_object()) Fail("a shared file is {\"prefabs\": ..., \"assets\": [...]}, got " + Quote(shared));
      CheckKeys(shared, kIncludeKeys, "shared-file");
      including_.push_back(target.key);
      ReadShared(shared);
      including_.pop_back();
      place_ = outer;
    }
  }

  void ReadAssets(const Json& doc) {
    const Json& list = List(doc, "assets");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& a = list[i];
      At("asset " + std::to_string(i));
      if (!a.is_object()) Fail("an asset is {\"kind\": ..., \"name\": ..., ...}, got " + Quote(a));
      const std::string kind = Text(a, "kind", true);
      const std::string name = Text(a, "name", true);
      At("asset " + kind + " \"" + name + "\"");
      if (name.empty()) Fail("an asset needs a name");
      const AssetReader* reader = AssetTypes::Get().Find(kind);
      if (!reader) Fail("unknown asset kind \"" + kind + "\" (known: " + Join(AssetTypes::Get().Kinds()) + ")");
      auto key = std::make_pair(kind, name);
      if (auto seen = assetFiles_.find(key); seen != assetFiles_.end())
        Fail(seen->second == place_.file ? "declared twice" : "declared in " + seen->second + " too");
      assetFiles_.emplace(key, place_.file);
      std::shared_ptr<Asset> asset = (*reader)(a, ctx_);
      if (!asset) Fail("its reader made nothing of it");
      asset->name = name;
      assets_.emplace(std::move(key), std::move(asset));
    }
  }

  void ReadPrefabs(const Json& doc) {
    const Json* all = Member(doc, "prefabs");
    if (!all) return;
    if (!all->is_object()) Fail("\"prefabs\" must be an object of name: object tree, got " + Quote(*all));
    for (auto& [name, root] : all->items()) {
      At("prefab \"" + name + "\"");
      // A level cannot quietly replace a shared prefab: two definitions are a fault.
      if (auto seen = prefabs_.find(name); seen != prefabs_.end())
        Fail("defined in " + seen->second.file + " too");
      Prefab prefab{name, place_.file, {}};
      // Depth-first with an explicit stack, children in declaration order.
      std::vector<std::tuple<const Json*, int, int>> stack{{&root, -1, 0}};
      std::unordered_map<std::string, int> seen;
      while (!stack.empty()) {
        auto [node, parent, depth] = stack.back();
        stack.pop_back();
        At("prefab \"" + name + "\"");
        if (!node->is_object()) Fail("a prefab object is a JSON object, got " + Quote(*node));
        const std::string id = Text(*node, "id", parent >= 0);
        if (!id.empty()) {
          CheckId(id);
          At("prefab \"" + name + "\" object \"" + id + "\"");
          if (!seen.emplace(id, static_cast<int>(prefab.nodes.size())).second) Fail("duplicate id in the prefab");
        }
        CheckKeys(*node, kPrefabNodeKeys, "object");
        if (depth > kMaxPrefabDepth) Fail("nested deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
        CheckComponentShapes(*node);
        const int index = static_cast<int>(prefab.nodes.size());
        prefab.nodes.push_back({node, id, parent});
        if (const Json* children = Member(*node, "children")) {
          if (!children->is_array()) Fail("\"children\" must be a list of objects, got " + Quote(*children));
          for (auto it = children->rbegin(); it != children->rend(); ++it) stack.emplace_back(&*it, index, depth + 1);
        }
      }
      prefabs_.emplace(name, std::move(prefab));
    }
  }

  // Types known, fields known: checked where a definition is read, so that a prefab nobody
  // places is checked as well.
  void CheckComponentShapes(const Json& def) {
    const Json* list = Member(def, "components");
    if (!list) return;
    if (!list->is_array()) Fail("\"components\" must be a list, got " + Quote(*list));
    const std::string where = place_.where;
    for (const Json& c : *list) {
      At(where);
      if (!c.is_object()) Fail("a component is {\"type\": ..., fields...}, got " + Quote(c));
      const std::string typeName = Text(c, "type", true);
      At(where, typeName);
      const TypeInfo* type = TypeRegistry::Get().Find(typeName);
      if (!type) Fail("unknown component type");
      if (!type->create) Fail("cannot be added in a level");
      for (auto& [key, value] : c.items()) {
        if (key == "type") continue;
        At(where, typeName, key);
        if (key == "enabled") {
          if (!value.is_boolean()) Fail("expected true or false, got " + Quote(value));
          continue;
        }
        if (!type->FindField(key)) {
          std::vector<std::string> names;
          for (const FieldInfo* f : type->AllFields()) names.push_back(f->name);
          Fail("unknown field (" + typeName + " has " + (names.empty() ? "no fields" : Join(names)) + ")");
        }
      }
    }
    At(where);
  }

  void DeclareObjects() {
    const Json& list = List(*doc_, "objects");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& o = list[i];
      At("object " + std::to_string(i));
      if (!o.is_object()) Fail("an object is {\"id\": ..., ...}, got " + Quote(o));
      const std::string id = Text(o, "id", true);
      CheckId(id);
      At(ObjectWhere(id));
      if (Member(o, "prefab")) {
        Place(o, id);
        continue;
      }
      CheckKeys(o, kObjectKeys, "object");
      CheckComponentShapes(o);
      Decl& d = Declare(id, o);
      d.parentId = ParentId(o);
      Make(d, Text(o, "name", false), id);
    }
  }

  std::string ParentId(const Json& o) {
    std::string parent = Text(o, "parent", false);
    if (!parent.empty() && parent[0] == '#') parent.erase(0, 1);
    return parent;
  }

  Decl& Declare(const std::string& id, const Json& def) {
    if (decls_.size() >= kMaxObjects) Fail("a level holds at most " + std::to_string(kMaxObjects) + " objects");
    if (auto it = ids_.find(id); it != ids_.end()) Fail("duplicate id (object " + std::to_string(it->second) + " has it too)");
    ids_.emplace(id, decls_.size());
    Decl& d = decls_.emplace_back();
    d.id = id;
    d.where = ObjectWhere(id);
    d.def = &def;
    return d;
  }

  void Place(const Json& o, const std::string& id) {
    CheckKeys(o, kInstanceKeys, "prefab instance");
    const std::string name = Text(o, "prefab", true);
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) Fail("unknown prefab \"" + name + "\"");
    const Prefab& prefab = it->second;
    if (const Json* overrides = Member(o, "overrides"); overrides && !overrides->is_object())
      Fail("\"overrides\" must be an object of \"child/Type.field\": value, got " + Quote(*overrides));

    auto instance = std::make_unique<Instance>(Instance{id, &prefab, &o, {}});
    for (const PrefabNode& node : prefab.nodes)
      if (!node.id.empty()) instance->local[node.id] = node.parent < 0 ? id : id + "/" + node.id;

    std::vector<size_t> made;
    for (const PrefabNode& node : prefab.nodes) {
      const std::string full = node.parent < 0 ? id : id + "/" + node.id;
      At(ObjectWhere(full));
      Decl& d = Declare(full, *node.def);
      d.instance = instance.get();
      made.push_back(decls_.size() - 1);
      if (node.parent < 0) {
        d.instanceRoot = true;
        d.parentId = ParentId(o);
        std::string objectName = Text(o, "name", false);
        if (objectName.empty()) objectName = Text(*node.def, "name", false);
        Make(d, objectName, id);
      } else {
        d.parentId = decls_[made[static_cast<size_t>(node.parent)]].id;
        Make(d, Text(*node.def, "name", false), node.id);
      }
    }
    instances_.push_back(std::move(instance));
  }

  // The object and its components, not yet woken; fields come once every object exists.
  void Make(Decl& d, std::string name, const std::string& fallbackName) {
    const Json& def = *d.def;
    At(d.where);
    GameObject& obj = scene_.CreateObject(name.empty() ? fallbackName : std::move(name));
    d.object = &obj;
    obj.SetLevelId(d.id);
    obj.SetTag(Member(def, "tag") ? Text(def, "tag", false) : "Untagged");
    if (const Json* layer = Member(def, "layer")) {
      if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31)
        Fail("\"layer\" must be a whole number 0..31, got " + Quote(*layer));
      obj.SetLayer(layer->get<int>());
    }
    bool active = Flag(def, "active", true);
    if (d.instanceRoot) active = Flag(*d.instance->def, "active", active);
    obj.SetActive(active);
    // After SetActive: the trace hears activation changes from play, not from the load.
    obj.SetTraced(Flag(def, "traced", false));
    if (const Json* list = Member(def, "components")) {
      for (const Json& c : *list) {
        const TypeInfo* type = TypeRegistry::Get().Find(c.at("type").get<std::string>());
        At(d.where, type->name);
        Component& made = obj.AddComponent(type->create());
        made.SetEnabled(Flag(c, "enabled", true));
        d.components.emplace_back(&made, &c);
      }
    }
  }

  void ResolveParents() {
    for (Decl& d : decls_) {
      if (d.parentId.empty()) continue;
      At(d.where, "", "parent");
      auto it = ids_.find(d.parentId);
      if (it == ids_.end()) Fail("unknown parent \"#" + d.parentId + "\"");
      d.parent = static_cast<int>(it->second);
    }
    // 0 unvisited, 1 on the current walk up, 2 known to reach a root.
    std::vector<char> state(decls_.size(), 0);
    for (size_t i = 0; i < decls_.size(); ++i) {
      std::vector<size_t> walk;
      int cur = static_cast<int>(i);
      while (cur >= 0 && state[static_cast<size_t>(cur)] == 0) {
        state[static_cast<size_t>(cur)] = 1;
        walk.push_back(static_cast<size_t>(cur));
        cur = decls_[static_cast<size_t>(cur)].parent;
      }
      if (cur >= 0 && state[static_cast<size_t>(cur)] == 1) {
        std::string chain;
        auto start = std::find(walk.begin(), walk.end(), static_cast<size_t>(cur));
        for (auto w = start; w != walk.end(); ++w) chain += decls_[*w].id + " -> ";
        At(decls_[static_cast<size_t>(cur)].where, "", "parent");
        Fail("parents form a cycle: " + chain + decls_[static_cast<size_t>(cur)].id);
      }
      for (size_t w : walk) state[w] = 2;
    }
    for (Decl& d : decls_) {
      if (d.parent >= 0) d.object->transform().SetParent(&decls_[static_cast<size_t>(d.parent)].object->transform(), false);
      SetPose(d);
    }
    // Finite local poses can still add up to an infinite place in the world (a child far
    // out under a parent far out the same way), which physics and navigation cannot use.
    for (Decl& d : decls_) {
      const Transform& t = d.object->transform();
      At(d.where, "", "position");
      if (!Finite(t.position())) Fail("its place in the world is not finite " + VectorText(t.position()));
      At(d.where, "", "scale");
      if (!Finite(t.lossyScale())) Fail("its scale in the world is not finite " + VectorText(t.lossyScale()));
    }
  }

  static bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  static std::string VectorText(const Vec3& v) {
    return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
  }

  void SetPose(Decl& d) {
    Transform& t = d.object->transform();
    auto pose = [&](const char* key, auto set) {
      const Json* v = d.instanceRoot ? Member(*d.instance->def, key) : nullptr;
      if (!v) v = Member(*d.def, key);
      if (!v) return;
      At(d.where, "", key);
      set(*v);
    };
    pose("position", [&](const Json& v) {
      Vec3 p;
      FieldCodec<Vec3>::Read(v, p, ctx_);
      t.SetLocalPosition(p);
    });
    pose("rotation", [&](const Json& v) {
      Quat q;
      FieldCodec<Quat>::Read(v, q, ctx_);
      t.SetLocalRotation(q);
    });
    pose("scale", [&](const Json& v) {
      Vec3 s;
      FieldCodec<Vec3>::Read(v, s, ctx_);
      t.SetLocalScale(s);
    });
  }

  void SetFields() {
    for (Decl& d : decls_) {
      ctx_.SetInstance(d.instance);
      for (auto& [component, def] : d.components) {
        const TypeInfo* type = TypeRegistry::Get().Of(*component);
        for (auto& [key, value] : def->items()) {
          if (key == "type" || key == "enabled") continue;
          At(d.where, type->name, key);
          type->FindField(key)->read(*component, value, ctx_);
        }
      }
    }
    ctx_.SetInstance(nullptr);
  }

  // "Type.field" on the instance's root, "child/Type.field" on one of its objects.
  void ApplyOverrides() {
    for (const auto& instance : instances_) {
      const Json* overrides = Member(*instance->def, "overrides");
      if (!overrides) continue;
      ctx_.SetInstance(instance.get());
      for (auto& [key, value] : overrides->items()) {
        At(ObjectWhere(instance->id), "", "overrides");
        const size_t slash = key.find('/');
        const std::string child = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string path = slash == std::string::npos ? key : key.substr(slash + 1);
        const size_t dot = path.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
          Fail("\"" + key + "\" is not \"Type.field\" or \"child/Type.field\"");
        std::string target = instance->id;
        if (!child.empty()) {
          auto it = instance->local.find(child);
          if (it == instance->local.end()) Fail("prefab \"" + instance->prefab->name + "\" has no object \"" + child + "\"");
          target = it->second;
        }
        const Decl& d = decls_[ids_.at(target)];
        const std::string typeName = path.substr(0, dot);
        const std::string fieldName = path.substr(dot + 1);
        At(d.where, typeName, fieldName);
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) Fail("unknown component type");
        Component* component = nullptr;
        for (auto& [c, def] : d.components)
          if (type->isInstance(*c)) {
            component = c;
            break;
          }
        if (!component) Fail("the object has no " + typeName + " to override");
        const FieldInfo* field = TypeRegistry::Get().Of(*component)->FindField(fieldName);
        if (!field) Fail("unknown field");
        field->read(*component, value, ctx_);
      }
    }
    ctx_.SetInstance(nullptr);
  }

  // What each type declares it needs: required fields, siblings on the object, list minimums.
  void CheckNeeds() {
    for (const Decl& d : decls_)
      for (auto& [component, def] : d.components) {
        const TypeInfo* type = TypeRegistry::Get().Of(*component);
        const std::vector<Gap> gaps = type->Gaps(*component, GapCheck::Level);
        if (gaps.empty()) continue;
        At(d.where, type->name, gaps.front().field);
        Fail(gaps.front().problem);
      }
  }

  // The bounds subsystems set on a whole level (LevelLimits.h), on the objects it made. A
  // FieldError they throw is reported by Load, about the level as a whole.
  void CheckLimits() {
    std::vector<GameObject*> made;
    made.reserve(decls_.size());
    for (const Decl& d : decls_) made.push_back(d.object);
    At("");
    for (const LevelLimit& limit : LevelLimits::Get().all()) limit(made);
  }

  Scene& scene_;
  LevelPlace place_;
  const Json* doc_ = nullptr;
  std::filesystem::path levelsDir_;
  std::string levelKey_;                // the level's own path as an include names it
  std::vector<std::string> including_;  // the includes being read, outermost first
  std::set<std::string> included_;
  std::vector<std::unique_ptr<Json>> sharedDocs_;  // prefabs point into them
  std::map<std::pair<std::string, std::string>, std::string> assetFiles_;
  std::vector<Decl> decls_;
  std::unordered_map<std::string, size_t> ids_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> assets_;
  std::map<std::string, Prefab> prefabs_;
  std::vector<std::unique_ptr<Instance>> instances_;
  LevelContext ctx_;
};

}  // namespace

void LoadLevel(Scene& scene, std::string_view text, const std::string& file, const LoadOptions& options) {
  const Json doc = ParseLevelJson(text, file);
  const bool began = !scene.loading();
  if (began) scene.BeginLoad();
  Loader loader(scene, file, options.levelsDir);
  try {
    loader.Load(doc);
  } catch (const LevelError&) {
    loader.Discard();
    if (began && options.wake) scene.EndLoad();
    throw;
  }
  if (began && options.wake) scene.EndLoad();
}

void LoadLevelFile(Scene& scene, const std::filesystem::path& file, const LoadOptions& options) {
  LoadOptions withFolder = options;
  if (withFolder.levelsDir.empty()) withFolder.levelsDir = file.has_parent_path() ? file.parent_path() : ".";
  LoadLevel(scene, ReadLevelText(file), file.string(), withFolder);
}

std::string ReadLevelName(const std::filesystem::path& file) {
  const Json doc = ParseLevelJson(ReadLevelText(file), file.string());
  if (!doc.is_object() || !doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>().empty())
    throw LevelError(file.string() + ": needs \"scene\": the scene's name");
  return doc["scene"].get<std::string>();
}

}  // namespace engine
