/*
 * Turns one object's state into an "instance" record and back. Awake enters the object in the save
 * manager's list, Start asks for a late restore and OnDestroy takes it out again. Saving goes
 * through GetElement, which reads the live components; restoring goes through LoadElement, which
 * parses into a plain SavedRecord, checks it and only then touches the object. The attribute names
 * and kinds in the writing and reading switches must stay in step. A level rule at the end checks
 * what one object cannot see: a single manager and distinct ids.
 */
#include "game/level/ObjectSaveID.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ExactPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Printable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/reflect/LevelRules.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/level/SaveGameManager.h"
#include "game/level/SaveValueText.h"
#include "game/world/Door.h"
#include "game/world/Lock.h"
#include "game/world/PuzzleBlock.h"

namespace game {

namespace {

// Reads a record's attributes, keeping the first problem met.
class RecordReader {
 public:
  explicit RecordReader(const pugi::xml_node& record) : record_(record) {}

  // A failed read gives a default and notes the problem, so a caller can read all its fields in a
  // row and ask problem() once at the end. Until then a 0 or false may stand for a bad attribute.
  int Int(const char* name) { return Read(name, ReadIntText, "a whole number").value_or(0); }
  bool Bool(const char* name) { return Read(name, ReadBoolText, "true or false").value_or(false); }
  // Places and angles must be finite: nothing in the world stands at infinity.
  float Float(const char* name) {
    const std::optional<float> value = Read(name, ReadFloatText, "a number");
    if (value && !std::isfinite(*value) && problem_.empty())
      problem_ = std::string("\"") + name + "\" is " + FloatText(*value) + ", not a finite number";
    return value && std::isfinite(*value) ? *value : 0.0f;
  }
  engine::Vec3 Vector(const char* x, const char* y, const char* z) {
    // The declarators run left to right, so when both y and z are bad the message names y.
    const float a = Float(x), b = Float(y), c = Float(z);
    return {a, b, c};
  }

  const std::string& problem() const { return problem_; }

 private:
  // The return type is the parser's own optional, which lets one function serve whole numbers,
  // flags and floats.
  template <class Parse> auto Read(const char* name, Parse parse, const char* expected) -> decltype(parse("")) {
    const pugi::xml_attribute attribute = record_.attribute(name);
    // pugixml gives an empty handle for an absent attribute, and its value would read as an empty
    // string. Testing the handle first keeps "no such attribute" apart from "there but
    // unreadable".
    if (!attribute) {
      if (problem_.empty()) problem_ = std::string("no \"") + name + "\" attribute";
      return std::nullopt;
    }
    auto value = parse(attribute.value());
    if (!value && problem_.empty())
      problem_ = std::string("\"") + name + "\" is \"" + engine::Excerpt(attribute.value()) + "\", not " + expected;
    return value;
  }

  // An xml_node is a light handle into its document, so the document must outlive the reader.
  pugi::xml_node record_;
  std::string problem_;
};

// The node is passed by value but still refers to the same element, so the attribute lands in the
// document. Attributes are appended, so the order of calls is the order in the file.
void Add(pugi::xml_node record, const char* name, const std::string& text) {
  record.append_attribute(name).set_value(text.c_str());
}

// These names must match the ones ReadRecord passes to Vector; if one is renamed on this side
// only, records written from then on are refused for a missing attribute.
void AddPosition(pugi::xml_node record, const engine::Vec3& p) {
  Add(record, "x", FloatText(p.x));
  Add(record, "y", FloatText(p.y));
  Add(record, "z", FloatText(p.z));
}

void AddRotation(pugi::xml_node record, const engine::Vec3& e) {
  Add(record, "rx", FloatText(e.x));
  Add(record, "ry", FloatText(e.y));
  Add(record, "rz", FloatText(e.z));
}

}  // namespace

// An empty result means success. On failure `out` may be partly filled and must not be used.
std::optional<std::string> ReadRecord(const pugi::xml_node& record, ObjectType kind, SavedRecord& out) {
  RecordReader in(record);
  out.id = in.Int("id");
  switch (kind) {
    case ObjectType::item:
      out.position = in.Vector("x", "y", "z");
      out.euler = in.Vector("rx", "ry", "rz");
      break;
    case ObjectType::door:
      out.locked = in.Bool("locked");
      out.state = in.Int("state");
      out.locks = in.Int("locks");
      // Tested only while no problem is noted; otherwise a state of 5 would be reported ahead of
      // an unreadable id. The range also makes LoadElement's cast to DoorState valid.
      if (in.problem().empty() && (out.state < 0 || out.state > 2))
        return "\"state\" is " + IntText(out.state) + ", not a door state (0 closed, 1 or 2 open)";
      break;
    case ObjectType::puzzle:
      out.position = in.Vector("x", "y", "z");
      out.puzzleID = in.Int("puzzleID");
      break;
    case ObjectType::locks:
      out.lockState = in.Bool("lockState");
      out.position = in.Vector("x", "y", "z");
      out.euler = in.Vector("rx", "ry", "rz");
      break;
    // These kinds add nothing to the id, so the id alone decides whether their record is readable.
    case ObjectType::switchable:
    case ObjectType::triggerEvent:
      break;
  }
  if (!in.problem().empty()) return in.problem();
  return std::nullopt;
}

std::optional<std::string> CheckRecordRange(const ObjectSaveID& object, const SavedRecord& saved) {
  if (object.objectType != ObjectType::door) return std::nullopt;
  const Door* door = object.GetComponent<Door>();
  if (!door) return std::nullopt;  // reported as a missing component
  int hung = 0;
  for (const Lock* lock : object.gameObject().scene().FindObjectsOfType<Lock>(true))
    if (lock->door.get() == door) ++hung;
  // With two locks hung on the door and a locksCount of 3, values 0 to 3 pass, while -1 and 4 are
  // refused. The door's current count is part of the limit, so this must run before the saved
  // count is written into the door, or that count would be measured against itself.
  const int most = std::max(hung, door->locksCount);
  if (saved.locks >= 0 && saved.locks <= most) return std::nullopt;
  return "\"locks\" is " + IntText(saved.locks) + ", and the door has " + IntText(most) + " lock" +
         (most == 1 ? "" : "s") + " to be shut";
}

void ObjectSaveID::Awake() {
  auto* manager = world().FindObjectOfType<SaveGameManager>(true);
  if (!manager) {
    ReportLevelFault(*this, "there is no SaveGameManager in the level, so this object is never saved");
    return;
  }
  saveManager = engine::Ref<SaveGameManager>(manager);
  manager->Register(*this);
}

void ObjectSaveID::Start() {
  // Without a manager there is nothing to ask, and Awake has already reported it.
  if (saveManager) saveManager->RestoreLate(*this);
}

void ObjectSaveID::OnDestroy() {
  // The manager can be destroyed before this object, and then there is no list left to leave.
  if (!saveManager) return;
  auto& list = saveManager->objectsToSave;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& entry) { return entry.get() == this; }),
             list.end());
}

// Gives the bare name of the absent component, and an empty string when it is present or the kind
// needs none. GetElement and LoadElement use their components without a null test, so both must
// call this first.
std::string ObjectSaveID::MissingComponent() const {
  switch (objectType) {
    case ObjectType::door: return GetComponent<Door>() ? "" : "Door";
    case ObjectType::puzzle: return GetComponent<PuzzleBlock>() ? "" : "PuzzleBlock";
    case ObjectType::locks: return GetComponent<Lock>() ? "" : "Lock";
    default: return "";
  }
}

bool ObjectSaveID::GetElement(pugi::xml_node root, std::string& why) const {
  // Checked before anything is appended, so a failure leaves no half-written record under `root`.
  if (const std::string missing = MissingComponent(); !missing.empty()) {
    why = std::string("a ") + KindName(objectType) + " is saved from its " + missing + ", and the object has none";
    return false;
  }
  // True here means nothing went wrong, not that a record was added.
  if (RecordAttributes(objectType).empty()) return true;
  pugi::xml_node record = root.append_child("instance");
  Add(record, "id", IntText(objectID));
  const engine::Transform& t = transform();
  switch (objectType) {
    case ObjectType::item:
      AddPosition(record, t.position());
      AddRotation(record, t.eulerAngles());
      break;
    case ObjectType::door: {
      // A closed door with two locks still shut is written with state 0 and locks 2, the numbers
      // ReadRecord and CheckRecordRange accept.
      const Door& door = *GetComponent<Door>();
      Add(record, "locked", BoolText(door.locked));
      Add(record, "state", IntText(static_cast<int>(door.state)));
      Add(record, "locks", IntText(door.locksCount));
      break;
    }
    case ObjectType::puzzle:
      AddPosition(record, t.position());
      Add(record, "puzzleID", IntText(GetComponent<PuzzleBlock>()->ID));
      break;
    case ObjectType::locks:
      AddPosition(record, t.position());
      AddRotation(record, t.eulerAngles());
      Add(record, "lockState", BoolText(GetComponent<Lock>()->isOpen));
      break;
    case ObjectType::switchable:
    case ObjectType::triggerEvent:
      break;
  }
  return true;
}

bool ObjectSaveID::LoadElement(const pugi::xml_node& record, std::string& why) {
  SavedRecord saved;
  // All three checks come before the first change, so a refused record leaves the object as it
  // was. The record's id is not compared with objectID here; the caller has to pass the record
  // that belongs to this object.
  if (auto problem = ReadRecord(record, objectType, saved)) {
    why = *problem;
    return false;
  }
  if (const std::string missing = MissingComponent(); !missing.empty()) {
    why = std::string("a ") + KindName(objectType) + " is restored into its " + missing + ", and the object has none";
    return false;
  }
  if (auto problem = CheckRecordRange(*this, saved)) {
    why = *problem;
    return false;
  }
  engine::Transform& t = transform();
  switch (objectType) {
    case ObjectType::item:
      engine::SetPositionExact(t, saved.position);
      engine::SetEulerAnglesExact(t, saved.euler);
      break;
    case ObjectType::door: {
      Door& door = *GetComponent<Door>();
      door.locked = saved.locked;
      door.state = static_cast<DoorState>(saved.state);
      door.locksCount = saved.locks;
      // LoadState takes no arguments, so the three fields must be in place before it is called.
      door.LoadState();
      break;
    }
    case ObjectType::puzzle:
      engine::SetPositionExact(t, saved.position);
      GetComponent<PuzzleBlock>()->ID = saved.puzzleID;
      break;
    case ObjectType::locks: {
      engine::SetPositionExact(t, saved.position);
      engine::SetEulerAnglesExact(t, saved.euler);
      Lock& lock = *GetComponent<Lock>();
      lock.isOpen = saved.lockState;
      // Only an open lock runs its unlock event, after its pose and flag are set; a closed one
      // just gets the flag.
      if (lock.isOpen) lock.UnlockEvent();
      break;
    }
    case ObjectType::switchable:
    case ObjectType::triggerEvent:
      break;
  }
  return true;
}

// The file tells objects apart by objectID alone, and only the one save manager writes it.
void CheckSaveIdentities(engine::Scene& scene, engine::LevelRuleReport& report) {
  const auto ids = scene.FindObjectsOfType<ObjectSaveID>(true);
  // A level with nothing to save needs no manager, so the rule does not apply to it.
  if (ids.empty()) return;
  const size_t managers = scene.FindObjectsOfType<SaveGameManager>(true).size();
  if (managers != 1)
    report.Add(*ids.front(), "", "a level with saveable objects needs exactly one SaveGameManager, and this one has " +
                                     std::to_string(managers));
  std::map<int, const ObjectSaveID*> first;
  for (const ObjectSaveID* id : ids) {
    // emplace leaves an existing entry alone, so each later duplicate is reported against the
    // first holder: three objects with id 4 give two reports, both naming the first.
    auto [it, fresh] = first.emplace(id->objectID, id);
    if (!fresh)
      report.Add(*id, "objectID", IntText(id->objectID) + " is also the objectID of \"" +
                                      it->second->gameObject().levelId() + "\"; the save file cannot tell them apart");
  }
}
// This rule compares objects across the scene, so it is registered for the level; the type's own
// rule below sees one component at a time.
CRYPT_REGISTER_LEVEL_RULE(CheckSaveIdentities);

CRYPT_REGISTER_TYPE(ObjectSaveID) {
  t.Field("objectID", &ObjectSaveID::objectID);
  t.Field("objectType", &ObjectSaveID::objectType);
  t.Field("saveManager", &ObjectSaveID::saveManager);
  t.Rule([](const ObjectSaveID& id, engine::LintReport& r) {
    // Uses the same test as saving and restoring, so lint reports exactly the objects those two
    // would refuse for a missing component.
    if (const std::string missing = id.MissingComponent(); !missing.empty())
      r.Add("objectType", std::string("a ") + KindName(id.objectType) + " is saved from a " + missing +
                              " on its object, and it has none");
  });
}

}  // namespace game
