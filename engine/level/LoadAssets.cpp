// Assets: each made by the reader its kind registered, once per kind and name across the
// level and what it includes.
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"
#include "engine/reflect/AssetTypes.h"

namespace engine::loading {

// Included files go through here before the file that includes them, so a clash is reported at the
// including file's entry.
void ReadAssets(LoadState& load, const Json& doc) {
  const Json& list = load.List(doc, "assets");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& a = list[i];
    // The index names the entry until its kind and name have been read.
    load.At("asset " + std::to_string(i));
    if (!a.is_object()) load.Fail("an asset is {\"kind\": ..., \"name\": ..., ...}, got " + Quote(a));
    const std::string kind = load.Text(a, "kind", true);
    const std::string name = load.Text(a, "name", true);
    load.At("asset " + kind + " \"" + name + "\"");
    if (name.empty()) load.Fail("an asset needs a name");
    const AssetReader* reader = AssetTypes::Get().Find(kind);
    if (!reader) load.Fail("unknown asset kind \"" + kind + "\" (known: " + Join(AssetTypes::Get().Kinds()) + ")");
    // Kind is part of the key, so two assets of different kinds may share a name.
    auto key = std::make_pair(kind, name);
    // Looked up before the reader runs, so a duplicate is never built.
    if (auto seen = load.assetFiles.find(key); seen != load.assetFiles.end())
      load.Fail(seen->second == load.place.file ? "declared twice" : "declared in " + seen->second + " too");
    load.assetFiles.emplace(key, load.place.file);
    // What the reader throws is reported by Load under the place set above.
    std::shared_ptr<Asset> asset = (*reader)(a, load.ctx);
    if (!asset) load.Fail("its reader made nothing of it");
    asset->name = name;
    load.assets.emplace(std::move(key), std::move(asset));
  }
}

}  // namespace engine::loading
