// Text from outside the game as the `crypt` command echoes it on the terminal: a save file,
// its name, a script and the advert network's settings each try to drive the terminal with
// an escape sequence and flood it with a value a megabyte long; what is printed is escaped,
// and the value is cut to an excerpt that says how long it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Command.h"

namespace {

namespace fs = std::filesystem;

// An escape sequence that clears the screen, then a megabyte: as XML, as JSON and as it
// must be printed.
const std::string kFlood = std::string(1'000'000, 'x');
const std::string kXmlValue = "&#27;[2J" + kFlood;
const std::string kJsonValue = "\\u001b[2J" + kFlood;
const std::string kPrinted = "\\x1b[2J" + std::string(60, 'x') + "... (1000004 bytes)";

struct Source {
  const char* what;
  std::string file;  // written into the scratch folder under this name
  std::string text;
  std::string args;  // "{dir}" is the scratch folder
  std::string says;
};

TEST(OutsideText, ReachesTheTerminalEscapedAndCut) {
  const fs::path dir = fs::temp_directory_path() / ("crypt-outside-" + std::to_string(::getpid()));
  const std::string door = R"(" state="1" locks="0"/></gen>)";
  const Source sources[] = {
      {"a save file's attribute value", "save.xml", R"(<gen><instance id="2" locked=")" + kXmlValue + door,
       "save {dir}/save.xml", "instance 1   door     id=\"2\" locked=\"" + kPrinted + "\""},
      {"a save value the level's object cannot read", "save.xml", R"(<gen><instance id="2" locked=")" + kXmlValue + door,
       "save {dir}/save.xml --level tests/fixtures/save/vault.json", "\"locked\" is \"" + kPrinted + "\", not true or false"},
      {"a save file's name", "", "", "save '{dir}/s\x1b[2J.xml'", "/s\\x1b[2J.xml: "},
      {"a script's immediate-GUI button", "s.jsonl", R"({"frame": 0, "gui": ")" + kJsonValue + "\"}",
       "--headless --frames 2 --data-dir {dir}/data --script {dir}/s.jsonl",
       "no immediate GUI button \"" + kPrinted + "\" was drawn to be pressed"},
      {"a key of the advert network's settings", "data/adnetwork.json", R"({")" + kJsonValue + R"(": 1})",
       "--headless --frames 2 --data-dir {dir}/data", kPrinted + ": not a setting of the advert network"},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.what);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (!source.file.empty()) std::ofstream(dir / source.file) << source.text;
    std::string args = source.args;
    for (size_t at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, dir.string());
    const auto r = engine::testing::RunCommand(std::string("cd ") + CRYPT_SOURCE_DIR + " && " + CRYPT_BINARY + " " + args);
    EXPECT_NE(r.output.find(source.says), std::string::npos) << r.output.substr(0, 2000);
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    EXPECT_LT(r.output.size(), 16'000u);
  }
  fs::remove_all(dir);
}

}  // namespace
