#pragma once
// The level's item catalogue: which hand anchor holds each item id.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"

namespace game {

struct Database {
  std::string name;
  int id = 0;
  engine::Ref<engine::GameObject> itemPrefab;
  // Index into Inventory::handsPos of the anchor that holds this item.
  int handPosID = 0;
};

class ItemsDatabase : public engine::Component {
 public:
  std::vector<Database> Items;
};

}  // namespace game

template <> struct engine::FieldCodec<game::Database> {
  static void Read(const nlohmann::json& j, game::Database& v, LoadContext& ctx);
  static nlohmann::json Write(const game::Database& v);
  static bool IsUnset(const game::Database&) { return false; }
  static std::string Name() { return "item record {name, id, itemPrefab, handPosID}"; }
};
