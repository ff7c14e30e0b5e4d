#pragma once
// The level's save file: one "instance" record per registered saveable object under a
// root "gen", written when the level asks (a button bound to Save) and read back once,
// at the level's start, when the player chose to continue ("LoadGame" is 1). A restore
// puts every registered object back as its record has it and removes the ones without a
// record: they were used up or destroyed when the file was written. docs/save-format.md
// describes the file.
//
// A checkpoint is the same file kept for one restart: the task counter outlasts a reload,
// so a restarted level begins at the current step, and the doors, locks and pieces the
// steps so far have changed must come back with it. The level's restart buttons call
// Checkpoint before the reload; the next start of the same scene restores it once.
//
// The restore walks the objects registered at the manager's start, but the level's start
// switches more on: the task object of the current counter (a key the player carried and
// dropped) registers only then. So the records stay open until the first frame is over;
// an object that registers meanwhile is restored from them at its own start, once its
// object is set up. Without a record it stays as the level lays it out: it was not
// registered when the file was written, or the counter has moved on since.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "game/common/PrefKeys.h"
#include "game/level/ObjectSaveID.h"

namespace game {

// Parses a save file's text into `doc`; the reason when it is not well-formed XML (text
// outside the root counts) or its root is not "gen".
std::optional<std::string> ParseSaveText(std::string_view text, pugi::xml_document& doc);

class SaveGameManager : public engine::Component {
 public:
  // The scene hub on the manager's own object, when there is one.
  engine::Ref<engine::Component> gameControll;
  // The data folder's "save.xml".
  std::string path;
  // The data folder's "checkpoint.xml".
  std::string checkpointPath;
  // In the order they registered, which is the order of the records.
  std::vector<engine::Ref<ObjectSaveID>> objectsToSave;

  void Awake() override;
  void Start() override;

  // Replaces the file with the state of every registered object. The old file stays as
  // it was when a record cannot be built or the file cannot be written; false then, and
  // the log says why.
  bool Save();
  void Load();
  // Writes the checkpoint for the next start of this scene; false, with the reason in the
  // log, when it cannot (the restart then begins as the level is designed).
  bool Checkpoint();
  // Restores every registered object from the records under `root`, and removes those
  // without one. A bad record stops the restore there: what came before stays restored;
  // the log names `file` and the record. False when it stopped.
  bool LoadSceneData(const pugi::xml_node& root, const std::string& file);
  // The first "instance" record whose "id" is the objectID of objectsToSave[i]. A record
  // met on the way whose "id" is missing or does not read stops the search: nothing then,
  // and `why` says which.
  pugi::xml_node CheckObjectID(size_t i, const pugi::xml_node& root, std::string& why) const;

  // An ObjectSaveID joining and starting; see above for why a late one is restored apart.
  void Register(ObjectSaveID& id);
  void RestoreLate(ObjectSaveID& id);

  // The file's text for the objects registered now; empty, with the reason, when a
  // record cannot be built.
  std::string SaveText(std::string& why) const;

 private:
  // The records to `file`; false when one cannot be built (logged after `unbuilt`) or the
  // file cannot be written.
  bool Write(const std::string& file, const std::string& unbuilt);
  void Restore(const std::string& file);
  pugi::xml_node FindRecord(int objectID, const pugi::xml_node& root, std::string& why) const;
  // Puts `entry` back from `record`; false, logged, when the record does not fit it.
  bool RestoreFrom(ObjectSaveID& entry, const pugi::xml_node& root, const pugi::xml_node& record,
                   const std::string& file);
  engine::Sequence CloseRecords();

  // The records of this start's restore while objects may still register; none after.
  std::unique_ptr<pugi::xml_document> records_;
  std::string recordsFile_;
  // Registered while the records were open, not started yet.
  std::vector<engine::Ref<ObjectSaveID>> late_;
};

}  // namespace game
