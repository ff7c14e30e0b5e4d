/*
 * Converts catalogue records to and from JSON and checks the catalogue for repeated ids. Read and
 * Write use the same four keys, so a key added to one must be added to the other.
 */
#include "game/player/ItemsDatabase.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void FieldCodec<game::Database>::Read(const nlohmann::json& j, game::Database& v, LoadContext& ctx) {
  if (!j.is_object()) detail::Expected(Name(), j);
  // Filled apart from `v`, so a field error leaves the caller's record untouched. Keys that are
  // absent keep the struct's defaults, such as id 0.
  game::Database out;
  for (auto& [key, value] : j.items()) {
    try {
      if (key == "name") FieldCodec<std::string>::Read(value, out.name, ctx);
      else if (key == "id") FieldCodec<int>::Read(value, out.id, ctx);
      else if (key == "itemPrefab") FieldCodec<Ref<GameObject>>::Read(value, out.itemPrefab, ctx);
      else if (key == "handPosID") FieldCodec<int>::Read(value, out.handPosID, ctx);
      else throw FieldError("unknown key");
    } catch (const FieldError& e) {
      // Prefixes the key, so a stray "size" reads as "size": unknown key.
      throw FieldError("\"" + key + "\": " + e.what());
    }
  }
  v = std::move(out);
}

nlohmann::json FieldCodec<game::Database>::Write(const game::Database& v) {
  return {{"name", v.name},
          {"id", v.id},
          {"itemPrefab", FieldCodec<Ref<GameObject>>::Write(v.itemPrefab)},
          {"handPosID", v.handPosID}};
}

}  // namespace engine

namespace game {

CRYPT_REGISTER_TYPE(ItemsDatabase) {
  t.Field("Items", &ItemsDatabase::Items);
  t.Rule([](const ItemsDatabase& db, engine::LintReport& r) {
    for (size_t i = 0; i < db.Items.size(); ++i)
      for (size_t k = 0; k < i; ++k)
        if (db.Items[k].id == db.Items[i].id)
          r.Add("Items", "records " + std::to_string(k) + " and " + std::to_string(i) + " share id " +
                             std::to_string(db.Items[i].id) + "; the first wins");
  });
}

}  // namespace game
