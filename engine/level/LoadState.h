#pragma once
// What the steps of loading a level share (LoadSteps.h): what has been read and made so
// far, and the place the load has got to, which every fault names.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/level/LevelError.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

class Component;
class GameObject;
class Scene;

namespace loading {

using Json = nlohmann::json;
using AssetKey = std::pair<std::string, std::string>;  // kind, name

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
               const std::map<AssetKey, std::shared_ptr<Asset>>& assets)
      : ids_(ids), decls_(decls), assets_(assets) {}

  void SetInstance(const Instance* instance) { instance_ = instance; }

  GameObject* FindObject(std::string_view id) override;
  std::shared_ptr<const Asset> FindAsset(std::string_view kind, std::string_view name) override;

 private:
  const std::unordered_map<std::string, size_t>& ids_;
  const std::vector<Decl>& decls_;
  const std::map<AssetKey, std::shared_ptr<Asset>>& assets_;
  const Instance* instance_ = nullptr;
};

struct LoadState {
  LoadState(Scene& scene, const std::string& file, std::filesystem::path levelsDir);
  // The context refers to the state's own members.
  LoadState(const LoadState&) = delete;
  LoadState& operator=(const LoadState&) = delete;

  // A LevelError naming `place`.
  [[noreturn]] void Fail(const std::string& problem) const;
  void At(std::string where, std::string type = "", std::string field = "");

  // Readers of a definition's keys; a key of the wrong kind is a fault.
  void CheckKeys(const Json& j, const std::vector<std::string>& allowed, const char* what) const;
  std::string Text(const Json& j, const char* key, bool required) const;
  bool Flag(const Json& j, const char* key, bool fallback) const;
  const Json& List(const Json& doc, const char* key) const;
  void CheckId(const std::string& id) const;

  Scene& scene;
  const std::filesystem::path levelsDir;
  LevelPlace place;
  const Json* doc = nullptr;                      // the level, once it is known to be an object
  std::vector<std::unique_ptr<Json>> sharedDocs;  // the included files; prefabs point into them
  std::map<AssetKey, std::string> assetFiles;     // the file that declares each asset
  std::map<AssetKey, std::shared_ptr<Asset>> assets;
  std::map<std::string, Prefab> prefabs;
  std::vector<Decl> decls;
  std::unordered_map<std::string, size_t> ids;  // index into decls
  std::vector<std::unique_ptr<Instance>> instances;
  LevelContext ctx;
};

const Json* Member(const Json& j, const char* key);
std::string Join(const std::vector<std::string>& words);
std::string ObjectWhere(const std::string& id);

}  // namespace loading
}  // namespace engine
