/*
 * Turns the registered objects into one XML text and puts them back from it, with a save and a
 * checkpoint sharing the same code and differing only in file and trigger. Writing goes from
 * SaveText through Write and ends in a file, or in a logged reason with nothing written. Reading
 * goes from Start or Load into Restore, which parses the whole text before LoadSceneData touches
 * an object. Awake must have set the paths before any of this runs. After a full restore the
 * parsed document is held in records_ for a frame, and Register and RestoreLate use it for objects
 * that join in that time.
 */
#include "game/level/SaveGameManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Printable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/SaveValueText.h"
#include "game/world/Puzzle.h"
#include "game/world/PuzzleBlock.h"

namespace game {

namespace {

std::string Describe(const ObjectSaveID& id) {
  return "object \"" + id.gameObject().label() + "\" (id " + IntText(id.objectID) + ")";
}

// Which "instance" of the file the record is, counting from 1.
int RecordNumber(const pugi::xml_node& root, const pugi::xml_node& record) {
  // Used for log messages only: the third "instance" under the root gives 3. The record must be a
  // child of this root, or the result is one more than the number of records.
  int number = 1;
  for (const pugi::xml_node other : root.children("instance")) {
    if (other == record) break;
    ++number;
  }
  return number;
}

}  // namespace

std::optional<std::string> ParseSaveText(std::string_view text, pugi::xml_document& doc) {
  // As a fragment, so that pugixml keeps the stray text it would otherwise drop unseen.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  if (!parsed)
    return std::string("not well-formed XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
  int elements = 0;
  // Comments and other node types pass; only text and a second element are refused. Fragment
  // parsing also accepts a document without any element, hence the root check after the loop.
  for (const pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return "not well-formed XML (text outside the root)";
    if (node.type() == pugi::node_element && ++elements > 1) return "not well-formed XML (a second root)";
  }
  const pugi::xml_node root = doc.document_element();
  if (!root) return "not well-formed XML (no root element)";
  if (std::string_view(root.name()) != "gen") return "the root is \"" + engine::Excerpt(root.name()) + "\", not \"gen\"";
  return std::nullopt;
}

void SaveGameManager::Awake() {
  const auto& app = world().Get<engine::AppServices>();
  path = app.DataFile("save.xml").string();
  checkpointPath = app.DataFile("checkpoint.xml").string();
  if (engine::Component* hub = engine::TypeRegistry::Get().FindComponent(gameObject(), "GameControll"))
    gameControll = engine::Ref<engine::Component>(hub);
}

void SaveGameManager::Start() {
  auto& prefs = world().Get<engine::Preferences>();
  // A checkpoint takes precedence over the saved game. Its key is deleted before the restore and
  // even when it names another scene, so it can serve one start at most; the scene comparison has
  // to be made before the deletion.
  if (prefs.HasKey(kCheckpointKey)) {
    const bool ours = prefs.GetString(kCheckpointKey) == world().scenes().activeSceneName();
    prefs.DeleteKey(kCheckpointKey);
    if (ours) {
      Restore(checkpointPath);
      return;
    }
  }
  if (prefs.HasKey(kLoadGameKey) && prefs.GetInt(kLoadGameKey) == 1 &&
      world().Get<engine::AppServices>().FileExists(path))
    Load();
}

std::string SaveGameManager::SaveText(std::string& why) const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("gen");
  for (const auto& entry : objectsToSave) {
    if (!entry) continue;
    std::string problem;
    // One failed record drops the whole text. A file lacking that record would make the next load
    // destroy the object, since LoadSceneData reads a missing record as "gone".
    if (!entry->GetElement(root, problem)) {
      why = Describe(*entry) + ": " + problem;
      return "";
    }
  }
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return text.str();
}

bool SaveGameManager::Write(const std::string& file, const std::string& unbuilt) {
  std::string why;
  const std::string text = SaveText(why);
  // Empty can only mean failure: with no objects registered the text still holds the "gen"
  // element.
  if (text.empty()) {
    world().log().Error(unbuilt, why);
    return false;
  }
  // WriteText replaces the file atomically and logs why when it cannot.
  return world().Get<engine::AppServices>().WriteText(file, text);
}

bool SaveGameManager::Save() {
  if (!Write(path, "the game was not saved, and " + path + " stays as it was: ")) return false;
  world().log().Info(path);
  return true;
}

bool SaveGameManager::Checkpoint() {
  if (!Write(checkpointPath, "no checkpoint is kept, so the restart begins as the level is designed: ")) return false;
  // Set only once the file is written, so a failed write never points the next start at a
  // checkpoint that was not made.
  world().Get<engine::Preferences>().SetString(kCheckpointKey, world().scenes().activeSceneName());
  return true;
}

void SaveGameManager::Load() { Restore(path); }

void SaveGameManager::Restore(const std::string& file) {
  auto& app = world().Get<engine::AppServices>();
  if (!app.FileExists(file)) {
    world().log().Info("Save file not found!");
    return;
  }
  const std::optional<std::string> text = app.ReadText(file);
  if (!text) return;  // ReadText has said why
  auto doc = std::make_unique<pugi::xml_document>();
  if (const auto problem = ParseSaveText(*text, *doc)) {
    world().log().Error("nothing is restored from ", file, ": ", *problem);
    return;
  }
  if (!LoadSceneData(doc->document_element(), file)) return;
  // Kept only after the walk. An object that registers during the walk is appended to
  // objectsToSave and reached by the walk itself, so it must not enter late_ as well.
  records_ = std::move(doc);
  recordsFile_ = file;
  StartSequence(CloseRecords());
}

engine::Sequence SaveGameManager::CloseRecords() {
  // Every object switched on by a start step of the first frame has registered and
  // started by now, even one that comes before its switch in the scene's order.
  co_await engine::NextFrame{};
  // Both go together: RestoreLate dereferences records_ once it finds an object in late_, so late_
  // may hold entries only while records_ is set.
  records_.reset();
  late_.clear();
}

void SaveGameManager::Register(ObjectSaveID& id) {
  objectsToSave.emplace_back(&id);
  if (records_) late_.emplace_back(&id);
}

void SaveGameManager::RestoreLate(ObjectSaveID& id) {
  const auto at = std::find(late_.begin(), late_.end(), engine::Ref<ObjectSaveID>(&id));
  if (at == late_.end()) return;
  // Taken off the list first, so an object is restored at most once, whether or not its record
  // reads.
  late_.erase(at);
  const pugi::xml_node root = records_->document_element();
  std::string why;
  const pugi::xml_node record = FindRecord(id.objectID, root, why);
  if (!why.empty()) {
    world().log().Error(Describe(id), " switched on as the level started and is not restored from ", recordsFile_,
                        ": ", why);
    return;
  }
  if (record && RestoreFrom(id, root, record, recordsFile_) && id.objectType == ObjectType::puzzle)
    if (auto* block = id.GetComponent<PuzzleBlock>(); block && block->puzzle) block->puzzle->LoadState();
}

// Three outcomes: a record; nothing with `why` empty, meaning no such record; nothing with `why`
// set. With ids "4", "7", "x", looking for 7 returns the second, while looking for 9 stops at "x"
// and reports instance 3.
pugi::xml_node SaveGameManager::FindRecord(int objectID, const pugi::xml_node& root, std::string& why) const {
  for (const pugi::xml_node record : root.children("instance")) {
    const pugi::xml_attribute id = record.attribute("id");
    const std::optional<int> value = ReadIntText(id.value());
    if (!value) {
      why = "instance " + std::to_string(RecordNumber(root, record)) +
            (id ? " has \"id\" \"" + std::string(id.value()) + "\", not a whole number" : " has no \"id\"");
      return {};
    }
    if (*value == objectID) return record;
  }
  return {};
}

pugi::xml_node SaveGameManager::CheckObjectID(size_t i, const pugi::xml_node& root, std::string& why) const {
  return FindRecord(objectsToSave[i]->objectID, root, why);
}

bool SaveGameManager::RestoreFrom(ObjectSaveID& entry, const pugi::xml_node& root, const pugi::xml_node& record,
                                  const std::string& file) {
  std::string why;
  if (entry.LoadElement(record, why)) return true;
  world().log().Error("the restore stops at ", Describe(entry), ", instance ", RecordNumber(root, record), " of ",
                      file, ": ", why);
  return false;
}

bool SaveGameManager::LoadSceneData(const pugi::xml_node& root, const std::string& file) {
  std::vector<engine::Ref<Puzzle>> boards;
  bool whole = true;
  // By index: a restored object may wake another that registers during the walk.
  for (size_t i = 0; i < objectsToSave.size(); ++i) {
    // Copied, not referenced: a registration during the walk can reallocate the vector.
    const engine::Ref<ObjectSaveID> entry = objectsToSave[i];
    if (!entry) continue;
    std::string unreadable;
    const pugi::xml_node record = CheckObjectID(i, root, unreadable);
    if (!unreadable.empty()) {
      // Which object the record was meant for cannot be told, so none after it is safe.
      world().log().Error("the restore stops at ", Describe(*entry), " of ", file, ": ", unreadable);
      whole = false;
      break;
    }
    if (!record) {
      // It unregisters once it is really gone, at the end of the frame.
      world().Destroy(entry->gameObject());
      continue;
    }
    if (!RestoreFrom(*entry, root, record, file)) {
      whole = false;
      break;
    }
    // Each board is noted once, however many of its pieces are restored: nine blocks of one puzzle
    // lead to a single LoadState. After a stopped walk, the boards noted so far still settle.
    if (entry->objectType == ObjectType::puzzle)
      if (auto* block = entry->GetComponent<PuzzleBlock>(); block && block->puzzle &&
          std::find(boards.begin(), boards.end(), block->puzzle) == boards.end())
        boards.push_back(block->puzzle);
  }
  // Once its pieces are back, a board settles: solved, it fires its event now if it has
  // not yet, and it is not shuffled again.
  for (const auto& board : boards)
    if (board) board->LoadState();
  return whole;
}

CRYPT_REGISTER_TYPE(SaveGameManager) {
  t.Field("gameControll", &SaveGameManager::gameControll);
  t.Field("path", &SaveGameManager::path);
  t.Field("objectsToSave", &SaveGameManager::objectsToSave);
  t.Method("Save", &SaveGameManager::Save);
  t.Method("Load", &SaveGameManager::Load);
  t.Method("Checkpoint", &SaveGameManager::Checkpoint);
}

}  // namespace game
