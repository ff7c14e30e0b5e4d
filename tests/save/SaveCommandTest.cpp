// `crypt save`: a save file read out, and checked against the level it belongs to.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "tests/support/Command.h"

namespace {

using Result = engine::testing::CommandResult;

// The command starts from the source folder, so the relative fixture path resolves and the
// messages name it exactly as it was typed.
Result Crypt(const std::string& args) {
  return engine::testing::RunCommand(std::string("cd ") + CRYPT_SOURCE_DIR + " && " + CRYPT_BINARY + " " + args);
}

TEST(SaveCommand, ReadsOutAndChecksAgainstTheLevel) {
  // One file serves the whole table: each case overwrites it before its run.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "command-save.xml";
  const std::string level = " --level tests/fixtures/save/vault.json";
  struct Case {
    const char* text;
    // Only emptiness counts here: any text adds the `--level` option, and "" reads the file
    // without a level to check it against.
    const char* level;
    int code;
    const char* says;
  };
  // Exit code 0 goes with a readable file even when the output has remarks, such as a record the
  // save lacks; 1 goes with a file that cannot be read or does not fit the level.
  const Case cases[] = {
      {R"(<gen><instance id="2" locked="true" state="1" locks="0"/></gen>)", "", 0, "door     id=\"2\" locked=\"true\""},
      {R"(<gen><instance id="2" locked="true" state="1" locks="0"/></gen>)", "level", 0,
       "no record of id 1 (object \"key\"): a restore removes it"},
      {R"(<gen><instance id="99"/></gen>)", "level", 1, "no saveable object of tests/fixtures/save/vault.json has id 99"},
      {R"(<gen><instance id="1" locked="true" state="1" locks="0"/></gen>)", "level", 1,
       "the object is of kind item, the record one of kind door: no \"x\" attribute"},
      {R"(<gen><instance id="2" locked="true" locks="0"/></gen>)", "level", 1, "no \"state\" attribute"},
      {R"(<gen><instance id="5" state="true"/></gen>)", "level", 1, "an object of kind triggerEvent gets no record"},
      {R"(<gen><instance id="x"/></gen>)", "", 1, "no readable \"id\""},
      {R"(<gen><instance id="2" locked="true" state="0" locks="-2147483648"/></gen>)", "level", 1,
       "\"locks\" is -2147483648, and the door has 1 lock to be shut"},
      {R"(<gen><instance id="2" locked="true" state="1" locks="0"/></gen>)", "level", 0,
       "no record of id 6 (object \"spare\"): it is inactive at the start, so a restore leaves it as the level lays it out"},
      {"<gen>", "", 1, "not well-formed XML"},
      {"<save/>", "", 1, "the root is \"save\", not \"gen\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(engine::WriteFileAtomic(file, c.text));
    const Result r = Crypt("save " + file.string() + (*c.level ? level : ""));
    EXPECT_EQ(r.code, c.code) << r.output;
    // A substring is enough, as the output may hold further lines about other objects.
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // A named file that does not exist gives 1 like a bad one, while leaving out the argument
  // altogether gives 2.
  const Result missing = Crypt("save " + (file.parent_path() / "none.xml").string());
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(Crypt("save").code, 2);
}

}  // namespace
