// Writing the save file: what is recorded, in which order and form, and that a save that
// fails, or dies half-way, leaves the previous file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/ObjectSaveID.h"
#include "game/world/Door.h"
#include "tests/platform/LogCapture.h"
#include "tests/save/SaveVault.h"

namespace game::testing {
namespace {

using SaveFile = SaveVault;

// The check is an EXPECT because a fatal ASSERT can only return from a void function. Nodes are
// handles into the document, so the caller has to keep the returned document alive while it uses
// them.
pugi::xml_document Parse(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str())) << text;
  return doc;
}

std::vector<std::string> AttributeNames(const pugi::xml_node& record) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute a : record.attributes()) names.push_back(a.name());
  return names;
}

TEST_F(SaveFile, NothingRegisteredWritesAnEmptyRoot) {
  // The marker is in the list because a trigger event registers too, though it gets no record. The
  // spare is not, since it never registers.
  for (const char* id : {"key", "door", "lamp", "padlock", "marker", "b0", "b1", "hole"})
    world->Destroy(Obj(id));
  // The destroyed objects leave the manager's list only once a frame has run.
  Steps(1);
  EXPECT_TRUE(manager().objectsToSave.empty());
  ASSERT_TRUE(manager().Save());
  EXPECT_EQ(FileText(), "<gen />\n");
  EXPECT_EQ(Logged(SavePath()), 1u);
}

TEST_F(SaveFile, OneRecordPerRegisteredObjectInItsKindsOrder) {
  ASSERT_TRUE(manager().Save());
  const std::string text = FileText();
  // `rfind` from position 0 matches only at the very start, so this pins the root, the indentation
  // and the attribute order together.
  EXPECT_EQ(text.rfind("<gen>\n  <instance id=\"1\" x=\"1.5\" y=\"0.25\" z=\"-2\" rx=\"0\" ry=\"35\"", 0), 0u) << text;
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_NE(text.find("\n  <instance id=\"2\" locked=\"true\" state=\"0\" locks=\"1\" />\n"), std::string::npos)
      << text;
  const pugi::xml_document doc = Parse(text);
  std::vector<int> ids;
  for (const pugi::xml_node record : doc.child("gen").children()) {
    ids.push_back(record.attribute("id").as_int());
    ASSERT_EQ(std::string(record.name()), "instance");
    EXPECT_FALSE(record.first_child());
  }
  // Registration order is file order; the trigger event and the inactive spare have none.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 10, 12, 11}));
  for (const auto& entry : manager().objectsToSave) {
    // The lookup compares attribute text, so the number is turned into a string first.
    const pugi::xml_node record = doc.child("gen").find_child_by_attribute("instance", "id",
                                                                          std::to_string(entry->objectID).c_str());
    // This entry has no record, so its node would be null and its attribute list empty.
    if (entry->objectType == ObjectType::triggerEvent) continue;
    std::vector<std::string> wanted(RecordAttributes(entry->objectType).begin(), RecordAttributes(entry->objectType).end());
    EXPECT_EQ(AttributeNames(record), wanted) << entry->gameObject().levelId();
  }
}

TEST_F(SaveFile, ADestroyedObjectHasNoRecord) {
  world->Destroy(Obj("key"));
  Steps(1);
  ASSERT_TRUE(manager().Save());
  // The temporary document lives to the end of the full expression, long enough for the node
  // handle to be tested.
  EXPECT_FALSE(Parse(FileText()).child("gen").find_child_by_attribute("instance", "id", "1"));
}

TEST_F(SaveFile, SavingTheSameStateTwiceWritesTheSameBytes) {
  ASSERT_TRUE(manager().Save());
  const std::string first = FileText();
  // Frames pass between the two saves, so anything in the file that depended on time or frame
  // count would show up as a difference.
  Steps(3);
  ASSERT_TRUE(manager().Save());
  EXPECT_EQ(FileText(), first);
  Get<engine::Transform>("key").SetPosition({7, 0.5f, 1});
  ASSERT_TRUE(manager().Save());
  EXPECT_NE(FileText().find("id=\"1\" x=\"7\" y=\"0.5\" z=\"1\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
}

TEST_F(SaveFile, ARecordThatCannotBeBuiltLeavesTheOldFile) {
  ASSERT_TRUE(manager().Save());
  const std::string before = FileText();
  engine::LogCapture log;
  // Only the Door component goes. The object and its save id stay registered as a door, so the
  // save still tries to build a record for it and fails.
  world->Destroy(*Obj("door").GetComponent<Door>());
  Steps(1);
  EXPECT_FALSE(manager().Save());
  EXPECT_EQ(FileText(), before);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("object \"door\" (id 2): a door is saved from its Door"), std::string::npos)
      << log.errors[0];
}

// A save cut short by the file-size limit: killed by the signal as it writes, or told
// the disk is full. Either way the previous save is whole and loads.
TEST_F(SaveFile, ASaveCutShortLeavesThePreviousFileLoadable) {
  ASSERT_TRUE(manager().Save());
  const std::string before = FileText();
  // The key is moved so that a completed save would differ from `before`; otherwise an overwritten
  // file could pass for an untouched one.
  Get<engine::Transform>("key").SetPosition({9, 9, 9});
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed while writing" : "disk full");
    // The child gets its own copy of the world and its own limits, so neither the 64-byte limit
    // nor the ignored signal reaches the test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // By default SIGXFSZ ends the process at the write that passes the limit. When it is
      // ignored, that write fails with an error instead, and `Save` has to report it.
      if (!killed) std::signal(SIGXFSZ, SIG_IGN);
      // The key's record alone takes the file past 64 bytes, so the limit strikes before the text
      // is complete.
      const rlimit limit{64, 64};
      setrlimit(RLIMIT_FSIZE, &limit);
      // `_exit` ends the child without running exit handlers or flushing the output buffers copied
      // from the parent, and keeps it from going on into the remaining tests. Code 3 means that
      // `Save` returned false.
      _exit(manager().Save() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (killed) EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_EQ(FileText(), before);
  }
  Continue();
  EXPECT_EQ(Get<engine::Transform>("key").position(), engine::Vec3(1.5f, 0.25f, -2));
  // The killed writer's temporary file, left under its own name, is ignored.
  Get<engine::Transform>("key").SetPosition({9, 9, 9});
  ASSERT_TRUE(manager().Save());
  EXPECT_NE(FileText().find("x=\"9\""), std::string::npos);
}

TEST_F(SaveFile, PythonReadsTheFile) {
  ASSERT_TRUE(manager().Save());
  // Python's error output is joined to the pipe, so a parse error becomes the line read and shows
  // in the failed comparison.
  const std::string command = "python3 -c \"import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); "
                              "print(r.tag, len(r))\" " + SavePath() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char line[256] = {};
  const bool read = fgets(line, sizeof line, pipe) != nullptr;
  // The pipe is closed before anything is asserted, so it is released on every path and the exit
  // status is known. The shell returns 127 when it finds no such command, which skips the test
  // rather than failing it.
  const int status = pclose(pipe);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "no python3 here";
  ASSERT_TRUE(read);
  // Seven is the number of ids listed in the record order test above.
  EXPECT_EQ(std::string(line), "gen 7\n");
}

}  // namespace
}  // namespace game::testing
