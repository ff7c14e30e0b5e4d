#pragma once
// Marks an object whose state the save file keeps: its identity in the file and its kind,
// which decides what its record holds. It registers with the level's save manager the
// first time its object is active and leaves it when destroyed, so an object used up
// before a save has no record, and one that stayed inactive from the start is neither
// written nor touched by a restore.
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/ObjectType.h"

namespace game {

class SaveGameManager;

// The values of one "instance" record, read as a record of a given kind; the fields that
// kind does not hold keep their defaults.
struct SavedRecord {
  int id = 0;
  engine::Vec3 position;
  engine::Vec3 euler;
  bool locked = false;
  int state = 0;
  int locks = 0;
  int puzzleID = 0;
  bool lockState = false;
};

// Reads `record` as the record of an object of `kind`: every attribute the kind writes
// must be there and read as its value. The reason when one is missing or unreadable.
std::optional<std::string> ReadRecord(const pugi::xml_node& record, ObjectType kind, SavedRecord& out);

class ObjectSaveID;

// Whether the counts of `saved` fit what `object` can hold in its level: a door's closed
// padlocks number from 0 to the locks the level hangs on it (its laid-out locksCount, when
// that is more). The reason when not. A count beyond that is no state the level can be
// in, and counting it down would run past the end of an int.
std::optional<std::string> CheckRecordRange(const ObjectSaveID& object, const SavedRecord& saved);

class ObjectSaveID : public engine::Component {
 public:
  int objectID = 0;
  ObjectType objectType = ObjectType::door;
  engine::Ref<SaveGameManager> saveManager;

  void Awake() override;
  // A restore still open when this object registered puts it back now that it is set up.
  void Start() override;
  void OnDestroy() override;

  // Appends this object's "instance" record to `root`, its values read now; a kind
  // without a record appends nothing. False, with the reason, when the object lacks the
  // component its kind is saved from.
  bool GetElement(pugi::xml_node root, std::string& why) const;
  // Puts the object back as `record` has it. False, with the reason, when the record
  // lacks or garbles an attribute of this kind or the object lacks the kind's component;
  // then nothing of the object has changed.
  bool LoadElement(const pugi::xml_node& record, std::string& why);
  // The component the kind is saved from, or the reason it is missing; empty for kinds
  // saved from the transform alone.
  std::string MissingComponent() const;
};

}  // namespace game
