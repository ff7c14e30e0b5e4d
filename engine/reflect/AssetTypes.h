#pragma once
// The kinds of asset a level file can declare ("clip", "sound", "sprite", "animator", ...).
// Each module registers a reader for its kinds; the level loader looks them up by name.
//
//   CRYPT_REGISTER_ASSET_KIND("sound", ReadSound);
//
// A reader gets the asset's JSON definition and throws FieldError when it does not fit.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/LoadContext.h"

namespace engine {

using AssetReader = std::function<std::shared_ptr<Asset>(const nlohmann::json& definition, LoadContext& ctx)>;

class AssetTypes {
 public:
  static AssetTypes& Get();
  void Register(std::string kind, AssetReader reader) { readers_[std::move(kind)] = std::move(reader); }
  const AssetReader* Find(const std::string& kind) const {
    auto it = readers_.find(kind);
    return it == readers_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (auto& [kind, reader] : readers_) out.push_back(kind);
    return out;
  }

 private:
  std::map<std::string, AssetReader> readers_;
};

}  // namespace engine

#define CRYPT_ASSET_CONCAT2(a, b) a##b
#define CRYPT_ASSET_CONCAT(a, b) CRYPT_ASSET_CONCAT2(a, b)
#define CRYPT_REGISTER_ASSET_KIND(kind, reader)                                            \
  [[maybe_unused]] static const bool CRYPT_ASSET_CONCAT(cryptAssetKind_, __LINE__) =      \
      (::engine::AssetTypes::Get().Register(kind, reader), true)
