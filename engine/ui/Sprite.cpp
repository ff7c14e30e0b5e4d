/*
 * Builds a sprite from its JSON definition one key at a time and registers that reader for the
 * asset kind. Keys left out keep the defaults declared in Sprite.
 */
#include "engine/ui/Sprite.h"

#include "engine/reflect/AssetTypes.h"

namespace engine {

namespace {

std::shared_ptr<Asset> ReadSprite(const nlohmann::json& definition, LoadContext& ctx) {
  if (!definition.is_object()) throw FieldError("a sprite is an object with \"shape\", \"color\" or \"file\"");
  auto sprite = std::make_shared<Sprite>();
  for (auto& [key, value] : definition.items()) {
    try {
      if (key == "name") {
        FieldCodec<std::string>::Read(value, sprite->name, ctx);
      } else if (key == "shape") {
        FieldCodec<SpriteShape>::Read(value, sprite->shape, ctx);
      } else if (key == "color") {
        FieldCodec<Color>::Read(value, sprite->color, ctx);
      } else if (key == "file") {
        FieldCodec<std::string>::Read(value, sprite->file, ctx);
        // Caught below like a codec's error, so the message gains the prefix sprite "file":.
        if (sprite->file.empty()) throw FieldError("expected a path to a PNG file");
      } else if (key != "kind") {
        // The "kind" key is accepted and skipped; any other unknown key fails the read, so a
        // misspelling is not silently ignored.
        throw FieldError("unknown key (expected \"shape\", \"color\" or \"file\")");
      }
    } catch (const FieldError& e) {
      throw FieldError("sprite \"" + key + "\": " + e.what());
    }
  }
  return sprite;
}

}  // namespace

CRYPT_REGISTER_ASSET_KIND(Sprite::kAssetKind, ReadSprite);

}  // namespace engine
