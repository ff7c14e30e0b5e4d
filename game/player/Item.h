#pragma once
// A pick-up in the level. An item with a follow-up object is a step of the task chain:
// picking it up switches the next task's object on.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/common/Sound.h"

namespace game {

class Item : public engine::Component {
 public:
  int itemID = 0;
  std::string itemName;
  SoundClip pickupSound;
  // The next task's object: switched on at pick-up, off at drop.
  engine::Ref<engine::GameObject> Enable_obj;
  // The task line shown when this item's object becomes active; none when absent.
  std::optional<std::string> Task;
  // Where it lay when it first woke: a checkpoint puts a held item back there.
  engine::Vec3 foundPosition;
  engine::Quat foundRotation;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void ReportTask();
  // Woken before the level manager (objects wake in file order): the task is reported
  // at Start instead, when every object of the level is awake.
  bool taskUnreported_ = false;
};

}  // namespace game
