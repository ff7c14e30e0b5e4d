#pragma once
// A trigger volume that ends or advances the level: a Trap point arms its cage when the
// player walks out of it; a FinalPoint starts the skeleton reveal when the player walks in,
// and switches itself off so that it fires once. Either can put a task on screen whenever
// it becomes active.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"
#include "game/enemy/Traps.h"

namespace game {

class TriggerPoints : public engine::Component {
 public:
  enum class Trigger { Trap = 0, FinalPoint = 1 };

  bool IsShowTask = false;
  std::string Task;
  engine::Ref<Traps> CageTrap;
  Trigger TriggerType = Trigger::Trap;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game

template <> struct engine::EnumNames<game::TriggerPoints::Trigger> {
  static constexpr std::pair<const char*, int> values[] = {{"Trap", 0}, {"FinalPoint", 1}};
};
