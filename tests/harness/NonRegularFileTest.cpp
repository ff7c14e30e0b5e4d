// Every file the game or a tool reads is refused, with its name, when it is not a regular
// file: a FIFO with no writer used to hang the reader for good. Each run is bounded by
// `timeout`, so that a reader that waits again fails its case instead of hanging the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/platform/TempDir.h"
#include "tests/support/Command.h"

namespace engine {
namespace {

TEST(NonRegularFile, EveryReaderRefusesAFifoInsteadOfWaitingOnIt) {
  TempDir dir;
  const std::string d = dir.path().string();
  for (const char* fifo : {"data/prefs.json", "fifo.jsonl", "fifo.xml", "fifo.json", "shared.json"}) {
    std::filesystem::create_directories((dir / fifo).parent_path());
    ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0600), 0) << fifo;
  }
  std::ofstream(dir / "level.json") << R"({"scene": "S", "include": ["shared.json"], "objects": []})";
  struct Case {
    const char* what;
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"prefs.json", "--headless --frames 1 --data-dir " + d + "/data", 0,
       d + "/data/prefs.json\" is not a regular file"},
      {"--script FILE", "--headless --frames 1 --data-dir " + d + "/data --script " + d + "/fifo.jsonl", 2,
       "cannot read the script " + d + "/fifo.jsonl: \"" + d + "/fifo.jsonl\" is not a regular file"},
      {"crypt lint FILE", "lint " + d + "/fifo.json", 1, d + "/fifo.json: cannot be read: \"" + d + "/fifo.json\" is not a regular file"},
      {"crypt save FILE", "save " + d + "/fifo.xml", 1, d + "/fifo.xml: \"" + d + "/fifo.xml\" is not a regular file"},
      {"a level's include", "lint " + d + "/level.json", 1,
       "include \"shared.json\": " + d + "/shared.json cannot be read: \"" + d + "/shared.json\" is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = testing::RunCommand(std::string("cd ") + CRYPT_SOURCE_DIR + " && timeout -s KILL 20 " + CRYPT_BINARY +
                                       " " + c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace engine
