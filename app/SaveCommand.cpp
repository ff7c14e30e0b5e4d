// `crypt save FILE [--level LEVEL]`: a save file's records, one line each, and with a
// level the faults that would stop or spoil its restore there: records no saveable object
// of the level owns, records of another kind than their object's, attributes missing or
// unreadable, counts beyond what the level can hold. The level's saveable objects the file
// has no record of are listed too, with what a restore does to them.
#include <cstdio>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/ScratchWorld.h"
#include "engine/platform/AtomicFile.h"
#include "game/level/ObjectSaveID.h"
#include "game/level/SaveGameManager.h"
#include "game/level/SaveValueText.h"

namespace engine {

namespace {

using game::ObjectSaveID;
using game::ObjectType;

// Every line quotes the file's own text (its name, element and attribute names, values):
// escaped, so that no file can drive the terminal.
void Say(const std::string& line) { std::printf("%s\n", Printable(line).c_str()); }

// A record's attributes as the file has them, each value cut to an excerpt: a record is one
// line of the read-out however long a value in it is.
std::string Attributes(const pugi::xml_node& record) {
  std::string out;
  for (const pugi::xml_attribute a : record.attributes()) {
    if (!out.empty()) out += ' ';
    out += Excerpt(a.name()) + "=\"" + Excerpt(a.value()) + "\"";
  }
  return out;
}

// The kind whose record has exactly these attributes, if one has.
std::optional<ObjectType> KindOf(const pugi::xml_node& record) {
  // Sets are compared, so the order of the attributes in the file does not matter, but one missing
  // or extra name rules a kind out.
  std::set<std::string> names;
  for (const pugi::xml_attribute a : record.attributes()) names.insert(a.name());
  for (const auto& [name, value] : EnumNames<ObjectType>::values) {
    const auto kind = static_cast<ObjectType>(value);
    const auto& wanted = game::RecordAttributes(kind);
    // Kinds with an empty list get no record at all; without this test a record without attributes
    // would match one of them.
    if (!wanted.empty() && names == std::set<std::string>(wanted.begin(), wanted.end())) return kind;
  }
  return std::nullopt;
}

class SaveReport {
 public:
  explicit SaveReport(std::string file) : file_(std::move(file)) {}
  void Fault(const std::string& what) {
    Say(file_ + ": " + what);
    ++faults;
  }
  int faults = 0;

 private:
  std::string file_;
};

// The level's saveable objects by objectID, the first of each id (as a restore matches).
struct LevelIds {
  std::map<int, const ObjectSaveID*> byId;
  std::vector<const ObjectSaveID*> all;
};

LevelIds ReadLevelIds(Scene& scene) {
  LevelIds ids;
  for (const ObjectSaveID* id : scene.FindObjectsOfType<ObjectSaveID>(true)) {
    ids.all.push_back(id);
    // emplace leaves an id that is already present alone, which keeps the first object; later ones
    // with the same id are found only in all.
    ids.byId.emplace(id->objectID, id);
  }
  return ids;
}

}  // namespace

int RunSave(const CommandLine& cl) {
  log::SetStderrLevel(log::Level::Warning);
  const std::string& file = cl.saveFile;
  SaveReport report(file);
  std::string error;
  const std::optional<std::string> text = ReadFile(file, &error);
  if (!text) {
    Say(file + ": " + error);
    return 1;
  }
  pugi::xml_document doc;
  if (const auto problem = game::ParseSaveText(*text, doc)) {
    Say(file + ": " + *problem + "; a restore would read nothing");
    return 1;
  }
  const pugi::xml_node root = doc.document_element();

  ScratchWorld scratch;
  LevelIds level;
  if (!cl.saveLevel.empty()) {
    try {
      LoadLevelFile(scratch->activeScene(), cl.saveLevel, {.wake = false});
    } catch (const LevelError& e) {
      Say(e.what());
      return 1;
    }
    level = ReadLevelIds(scratch->activeScene());
  }

  int number = 0;
  std::set<int> seen;
  for (const pugi::xml_node record : root.children()) {
    if (record.type() != pugi::node_element) continue;
    if (std::string_view(record.name()) != "instance") {
      Say(file + ": <" + Excerpt(record.name()) + "> is not a record and is ignored");
      continue;
    }
    const std::string where = "instance " + std::to_string(++number);
    const std::optional<ObjectType> shape = KindOf(record);
    char columns[32];
    std::snprintf(columns, sizeof columns, "%-12s %-8s ", where.c_str(), shape ? game::KindName(*shape) : "?");
    Say(columns + Attributes(record));
    const std::optional<int> id = game::ReadIntText(record.attribute("id").value());
    if (!id) {
      report.Fault(where + ": no readable \"id\", so no object can own it");
      continue;
    }
    if (!seen.insert(*id).second) {
      Say(file + ": " + where + ": id " + std::to_string(*id) + " came before; a restore reads only the first");
      continue;
    }
    if (cl.saveLevel.empty()) continue;
    const auto owner = level.byId.find(*id);
    if (owner == level.byId.end()) {
      report.Fault(where + ": no saveable object of " + cl.saveLevel + " has id " + std::to_string(*id));
      continue;
    }
    const ObjectSaveID& object = *owner->second;
    const std::string whose = where + " (id " + std::to_string(*id) + ", object \"" + object.gameObject().levelId() + "\")";
    if (game::RecordAttributes(object.objectType).empty()) {
      report.Fault(whose + ": an object of kind " + game::KindName(object.objectType) + " gets no record");
      continue;
    }
    game::SavedRecord values;
    if (const auto problem = game::ReadRecord(record, object.objectType, values)) {
      const std::string kind = shape ? std::string(", the record one of kind ") + game::KindName(*shape) : "";
      report.Fault(whose + ": the object is of kind " + game::KindName(object.objectType) + kind + ": " + *problem);
    } else if (const auto range = game::CheckRecordRange(object, values)) {
      report.Fault(whose + ": " + *range);
    }
  }
  // A restore removes the registered objects it finds no record of; one inactive at the
  // start is not registered then, so it stays as the level lays it out.
  if (!cl.saveLevel.empty())
    for (const ObjectSaveID* object : level.all)
      if (!seen.count(object->objectID))
        Say(file + ": no record of id " + std::to_string(object->objectID) + " (object \"" +
            object->gameObject().levelId() + "\"): " +
            (object->gameObject().activeInHierarchy()
                 ? "a restore removes it"
                 : "it is inactive at the start, so a restore leaves it as the level lays it out"));
  std::printf("save: %d record%s, %d fault%s\n", number, number == 1 ? "" : "s", report.faults,
              report.faults == 1 ? "" : "s");
  std::fflush(stdout);
  return report.faults > 0 ? 1 : 0;
}

}  // namespace engine
