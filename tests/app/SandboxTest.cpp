// The sandbox level as a player gets it from the `crypt` command: it lints clean, a walk
// through it picks up the keys and opens its doors, the stalker patrols through the plain
// door and stops at the padlocked one, and its pictures show the aiming mark and, facing
// the key, the use button.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = CRYPT_SOURCE_DIR;
const std::string kLevel = (kSource / "levels/sandbox.json").string();

// The colours of the level's sprites: the white crosshair and the amber use ring.
using engine::testing::Picture;
using engine::testing::Rgb;
constexpr Rgb kAimColour{255, 255, 255};
constexpr Rgb kUseColour{255, 184, 51};

// As engine::DisplayAvailable: an X server, a Wayland compositor or a video driver asked for.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

#define REQUIRE_DISPLAY() \
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under tests/support/with-display.sh)"

const fs::path kScratch = fs::temp_directory_path() / ("crypt_app_" + std::to_string(getpid()));

// A folder of its own for each test: preferences, pictures, traces and output.
fs::path Scratch() {
  const fs::path dir = kScratch / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The folders stay behind after a failure, for the traces and pictures they hold.
class ScratchCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->Passed()) fs::remove_all(kScratch);
  }
};

[[maybe_unused]] ::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

std::string Quote(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs crypt; what it prints goes to `output`. Returns its exit code. `environment` goes
// before the command ("NAME=value ").
int RunCrypt(const std::vector<std::string>& args, const fs::path& output, const std::string& environment = {}) {
  std::string command = environment + Quote(CRYPT_BINARY);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " >" + Quote(output.string()) + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two seconds of the level, from its start or placed by a script, drawn at 1280x720.
Picture Screenshot(const std::string& script = {}) {
  const fs::path dir = Scratch();
  const fs::path png = dir / "shot.png";
  std::vector<std::string> args = {"--screenshot", png.string(), "--scene", kLevel, "--frames", "120",
                                   "--data-dir", dir.string()};
  if (!script.empty()) args.insert(args.end(), {"--script", (kSource / "tests/app" / script).string()});
  // In a sanitizer build the leak checker runs with the test preset's suppressions (what
  // the GL driver and the session bus keep to the end), so leaks of ours fail the run.
  const int code = RunCrypt(args, dir / "output.txt");
  EXPECT_EQ(code, 0) << Slurp(dir / "output.txt");
  return engine::testing::ReadPicture(png);
}

// A trace line to look for: a clip starting on an object, a sound by name, or a dump of a
// target whose fields pass a check.
struct Expected {
  std::string kind;
  std::string who;
  std::string what;
  std::function<bool(const json& fields)> holds;
};

bool Matches(const json& line, const Expected& e) {
  if (line.value("kind", "") != e.kind) return false;
  if (e.kind == "clip") return line.value("object", "") == e.who && line.value("clip", "") == e.what;
  if (e.kind == "sound") return line.value("clip", "") == e.who;
  return line.value("target", "") == e.who && (!e.holds || e.holds(line["fields"]));
}

// Runs the level headless with a script and checks that the trace shows the expected lines
// in that order, and no warning or error.
void ExpectRun(const std::string& script, const std::vector<Expected>& expected) {
  const fs::path dir = Scratch();
  const fs::path trace = dir / "trace.jsonl";
  const int code = RunCrypt({"--headless", "--scene", kLevel, "--script", (kSource / "tests/app" / script).string(),
                             "--trace", trace.string(), "--data-dir", dir.string()},
                            dir / "output.txt");
  ASSERT_EQ(code, 0) << Slurp(dir / "output.txt");
  std::ifstream in(trace);
  size_t next = 0;
  for (std::string text; std::getline(in, text);) {
    const json line = json::parse(text);
    if (line["kind"] == "log") {
      EXPECT_EQ(line["level"], "info") << text;
    }
    if (next < expected.size() && Matches(line, expected[next])) ++next;
  }
  if (next < expected.size())
    ADD_FAILURE() << script << ": after " << next << " expected lines, no " << expected[next].kind << " "
                  << expected[next].who << " " << expected[next].what << " (trace in " << trace << ")";
}

float X(const json& fields) { return fields["position"][0].get<float>(); }
float Z(const json& fields) { return fields["position"][2].get<float>(); }

TEST(Sandbox, LintIsClean) {
  const fs::path dir = Scratch();
  EXPECT_EQ(RunCrypt({"lint", kLevel}, dir / "output.txt"), 0) << Slurp(dir / "output.txt");
  EXPECT_EQ(Slurp(dir / "output.txt"), kLevel + ": clean\nlint: 1 file, 1 clean; 0 faults, 0 warnings\n");
}

TEST(Sandbox, WalkingThroughPicksUpTheKeysAndOpensTheDoors) {
  ExpectRun("walkthrough.jsonl",
            {{"sound", "pickup", ""},
             {"sound", "unlock", ""},
             {"clip", "cellDoor/door", "DoorOpenA"},
             {"dump", "#player.Transform", "", [](const json& f) { return X(f) > 1; }},  // out in the corridor
             {"sound", "pickup", ""},
             {"clip", "padlockUpper", "LockOpen"},
             {"clip", "padlockLower", "LockOpen"},
             {"clip", "vaultDoor/door", "DoorOpenA"},
             {"sound", "pickup", ""},
             {"clip", "bed", "BedIn"},
             {"clip", "bed", "BedOut"},
             {"clip", "chest", "ChestIn"},
             {"clip", "chest", "ChestOut"},
             {"dump", "#player.Inventory", "", [](const json& f) { return f["CurrentItemID"] == 3; }}});
}

TEST(Sandbox, TheStalkerOpensThePlainDoorButNotThePadlockedOne) {
  // The player stays locked in the cell, so only the stalker opens doors.
  ExpectRun("stalker.jsonl",
            {{"clip", "hallDoor/door", "DoorOpenB"},
             {"dump", "#enemy.Transform", "", [](const json& f) { return Z(f) < 2.2f && X(f) > 7; }},  // at the door
             {"sound", "padlockClick", ""},
             {"sound", "padlockClick", ""},
             {"clip", "vaultDoor/door", "DoorOpenA"},
             {"dump", "#enemy.Transform", "", [](const json& f) { return Z(f) > 4; }}});  // in the vault
}

TEST(Sandbox, AtTheStartTheAimingMarkShows) {
  REQUIRE_DISPLAY();
  const Picture shot = Screenshot();
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(shot.Contrast(), 40) << "the picture is blank or uniform";
  const unsigned char* centre = shot.At(640, 360);
  EXPECT_GT(std::min({centre[0], centre[1], centre[2]}), 215) << "no aiming mark at the centre";
  EXPECT_GT(shot.NearCentre(16, kAimColour), 40);
  EXPECT_LT(shot.NearCentre(34, kUseColour), 10) << "the use button shows with nothing in reach";
}

TEST(Sandbox, AScreenshotNeedsNoDisplay) {
  const fs::path dir = Scratch();
  const fs::path png = dir / "offscreen.png";
  const int code = RunCrypt({"--screenshot", png.string(), "--scene", kLevel, "--frames", "2", "--data-dir", dir.string()},
                            dir / "output.txt", "env -u DISPLAY -u WAYLAND_DISPLAY ");
  ASSERT_EQ(code, 0) << Slurp(dir / "output.txt");
  EXPECT_GT(engine::testing::ReadPicture(png).Contrast(), 40) << "drawn through the offscreen driver";
}

TEST(Sandbox, AScreenshotThatCannotBeWrittenOutFailsAndNamesItsFile) {
  REQUIRE_DISPLAY();
  const fs::path dir = Scratch();
  const fs::path png = dir / "shot.png";
  // The file size limit stands in for a full disk: a write past 8 KiB fails (with SIGXFSZ
  // ignored, as EFBIG), well short of the picture.
  const int code = RunCrypt({"--screenshot", png.string(), "--scene", kLevel, "--frames", "2", "--data-dir", dir.string()},
                            dir / "output.txt", "trap '' XFSZ; ulimit -f 16; exec ");
  const std::string output = Slurp(dir / "output.txt");
  EXPECT_EQ(code, 1) << output;
  EXPECT_NE(output.find("screenshot: cannot write \"" + png.string() + "\""), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(png)) << "no half-written picture is left behind";
}

TEST(Sandbox, AWindowClosesAfterItsFrames) {
  REQUIRE_DISPLAY();
  const fs::path dir = Scratch();
  const fs::path trace = dir / "trace.jsonl";
  const fs::path script = dir / "dumps.jsonl";
  std::ofstream(script) << R"({"frame": 29, "console": "dump #player.Transform"}
{"frame": 30, "console": "dump #player.Transform"}
)";
  // `timeout` only keeps a window that ignores --frames from holding the test up for good.
  const int code = RunCrypt({"--scene", kLevel, "--frames", "30", "--data-dir", dir.string(), "--trace", trace.string(),
                             "--script", script.string()},
                            dir / "output.txt", "timeout 300 ");
  ASSERT_EQ(code, 0) << Slurp(dir / "output.txt");
  std::vector<int64_t> dumped;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);)
    if (const json line = json::parse(text); line["kind"] == "dump") dumped.push_back(line["frame"].get<int64_t>());
  EXPECT_EQ(dumped, std::vector<int64_t>{29}) << "frames 0 to 29 ran, and no more";
}

TEST(Sandbox, FacingTheKeyTheUseButtonShows) {
  REQUIRE_DISPLAY();
  const Picture shot = Screenshot("face_key.jsonl");
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(shot.Contrast(), 40) << "the picture is blank or uniform";
  // The ring's band; its hole shows the key.
  EXPECT_GT(shot.NearCentre(34, kUseColour), 600) << "no use button at the centre";
}

}  // namespace
