#pragma once
// The command line of `crypt`:
//   crypt [--headless] [options]   the game (in a window, or headless for tests and bots)
//   crypt --autoplay [--headless]  the bot plays the game (docs/bot.md)
//   crypt lint [FILE...]           checks level files
//   crypt save FILE [--level FILE] prints a save file's records, checked against a level
//   crypt --help
#include <optional>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/render/RenderQuality.h"

namespace engine {

enum class Mode { Window, Headless, Screenshot, Lint, Save, Help };

struct CommandLine {
  Mode mode = Mode::Window;
  HarnessOptions run;
  bool fullscreen = false;
  bool touch = false;
  // --quality; unset, the "RenderQuality" preference decides.
  std::optional<RenderQuality> quality;
  // --screenshot: the picture's file and size.
  std::string screenshot;
  int width = 1280;
  int height = 720;
  // Level files for `crypt lint`; none means every level of the build list.
  std::vector<std::string> lintFiles;
  // `crypt save`: the save file, and the level to check it against (none: no check).
  std::string saveFile;
  std::string saveLevel;
  // --autoplay: the bot plays; a headless run stops at completion or after this much play.
  bool autoplay = false;
  double autoplayMinutes = 40;
};

// False with a message for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string HelpText();

// The levels folder: ./levels when there is one, else the source tree's.
std::filesystem::path DefaultLevelsDir();

// Reads the script, installs the build list and loads the first scene; the exit code (with
// the reason printed) when that fails.
std::optional<int> StartOrFail(Harness& harness);
// Writes out the recording and ends the trace; `code`, or 1 in place of 0 (with the reason
// printed) when either could not be written.
int FinishOrFail(Harness& harness, int code);

// Each returns the process exit code.
int RunHeadless(const CommandLine& cl);
int RunWindow(const CommandLine& cl);
int RunScreenshot(const CommandLine& cl);
int RunLint(const CommandLine& cl);
int RunSave(const CommandLine& cl);
// The bot's headless run: plays, prints a summary, and returns 0 only when it completed.
int RunAutoplay(const CommandLine& cl);
// Puts the bot at the controls of a harness's world, before its first scene loads.
void InstallBot(Harness& harness, const CommandLine& cl);
// Keeps count of what the player does, before the first scene loads, for the summary.
void TallyPlay(Harness& harness);
// Prints the line a headless run ends with: the scene it ended in, its frames and play
// time, and what the player did (RunSummary.cpp).
void PrintRunSummary(World& world, int64_t frames);

}  // namespace engine
