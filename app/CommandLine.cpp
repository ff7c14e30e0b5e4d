/*
 * Turns the arguments of `crypt` into a CommandLine or an error message, and holds the help text.
 * A first argument of lint or save is handled by a short loop of its own that returns early.
 * Otherwise one pass collects the options, and rules that span several options are settled after
 * it, so they hold whatever order the options came in. The output is filled along the way, so
 * after a false return it may be half set.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <optional>
#include <type_traits>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// Succeeds only when the whole text is one number that fits T: an empty text fails, and so does a
// minus sign for an unsigned T such as the seed's.
template <class T> bool ParseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) result = FloatFromChars(first, last, out);
  else result = std::from_chars(first, last, out);
  auto [p, ec] = result;
  // Parsing stops at the first character that does not fit without calling that an error, so "30s"
  // would pass as 30 without the end check.
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

// Looks in the working directory at the time of the call. The error_code overload keeps a failed
// lookup from throwing; it then counts as no levels folder.
std::filesystem::path DefaultLevelsDir() {
  std::error_code ec;
  if (std::filesystem::is_regular_file("levels/build.json", ec)) return "levels";
  return CRYPT_LEVELS_DIR;
}

// The defaults quoted here are plain text, so a changed default in CommandLine, such as 1280x720
// or 40 minutes, has to be changed here too.
std::string HelpText() {
  return "usage: crypt [options]          play (a window, or --headless)\n"
         "       crypt lint [FILE...]     check level files (default: every level of the build list)\n"
         "       crypt save FILE [--level LEVEL]  print a save file's records; with a level, check\n"
         "                                        them against its saveable objects\n"
         "\n"
         "  --help              this text\n"
         "  --headless          run without a window or sound card (fixed step, seeded)\n"
         "  --scene NAME|FILE   start in this build-list scene or level file (default: build index 0)\n"
         "  --frames N          stop after N frames, a window too (headless default: just past the\n"
         "                      script's last line; a window's: when it is closed)\n"
         "  --dt SECONDS        the fixed step of a headless run (default 0.0166667)\n"
         "  --seed S            the random seed (default 1)\n"
         "  --script FILE       inputs and console commands by frame, one JSON object a line\n"
         "  --trace FILE        write what the player sees and hears, one JSON object a line\n"
         "  --record FILE       write the session played in the window as a script that replays it\n"
         "  --data-dir DIR      where preferences and the save file live\n"
         "  --levels DIR        the folder of build.json (default: ./levels, else the source tree's)\n"
         "  --online, --offline whether the internet counts as reachable (headless default: offline)\n"
         "  --profile           print where the frame time went at the end\n"
         "  --autoplay          the bot plays (default scene Crypt_Level); headless, it prints a\n"
         "                      summary and exits 0 only when the level was completed\n"
         "  --minutes M         how long a headless autoplay may play, in minutes (default 40)\n"
         "  --fullscreen        start in fullscreen (F11 toggles it)\n"
         "  --touch             show the touch controls even without a touch screen\n"
         "  --screenshot FILE   render --frames frames (default 1) offscreen and write the last as a PNG\n"
         "  --size WxH          the window or screenshot size in pixels (default 1280x720)\n"
         "  --quality TIER      low, medium, high or auto (default: the RenderQuality preference,\n"
         "                      else auto: low on a software renderer such as llvmpipe, else high)\n"
         "\n"
         "Exit codes: 0 done, 1 a level or the build list does not load (or lint found faults, or\n"
         "a save file is unreadable or does not fit its level, or a recording or the trace cannot be\n"
         "written out), 2 a bad command line, script, trace or recording path, 3 an autoplay that\n"
         "did not complete the level. See docs/harness.md, docs/console.md and docs/bot.md.\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  // Set before any argument is read, so that --levels can replace it. Lint takes no such option
  // and finds its build list through this default.
  out.run.levels = DefaultLevelsDir();
  out.run.lockDataDir = true;
  size_t i = 0;
  // Only the first argument can name a subcommand: in `crypt --headless lint` the word reaches the
  // option loop and is refused as unknown.
  if (!args.empty() && args[0] == "lint") {
    out.mode = Mode::Lint;
    for (i = 1; i < args.size(); ++i) {
      // Help does not end the loop, so a bad option after it is still an error.
      if (args[i] == "--help" || args[i] == "-h") out.mode = Mode::Help;
      else if (args[i].starts_with("--")) {
        error = "lint takes level files, not \"" + args[i] + "\"";
        return false;
      } else out.lintFiles.push_back(args[i]);
    }
    return true;
  }
  if (!args.empty() && args[0] == "save") {
    out.mode = Mode::Save;
    for (i = 1; i < args.size(); ++i) {
      if (args[i] == "--help" || args[i] == "-h") out.mode = Mode::Help;
      else if (args[i] == "--level") {
        // An empty level is refused because RunSave reads an empty saveLevel as "no check asked
        // for".
        if (i + 1 >= args.size() || args[i + 1].empty()) {
          error = "--level needs a level file";
          return false;
        }
        out.saveLevel = args[++i];
      } else if (args[i].starts_with("--") || !out.saveFile.empty()) {
        error = "save takes one save file and --level LEVEL, not \"" + args[i] + "\"";
        return false;
      } else out.saveFile = args[i];
    }
    // `crypt save --help` needs no file, hence the test of the mode.
    if (out.mode == Mode::Save && out.saveFile.empty()) {
      error = "save needs a save file";
      return false;
    }
    return true;
  }
  bool help = false;
  bool headless = false;
  // Stays unset unless an option speaks, since the default depends on the mode, which is known
  // only after the loop.
  std::optional<bool> online;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one starting with "--", and moves i
    // onto it so the loop does not read it as an option. `a` still refers to the option itself
    // afterwards.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") help = true;
    else if (a == "--headless") headless = true;
    else if (a == "--profile") out.run.profile = true;
    else if (a == "--autoplay") out.autoplay = true;
    else if (a == "--minutes") {
      double minutes = 0;
      if (!value(v)) return false;
      // Written as !(minutes > 0) so that a NaN, which fails every comparison, is refused along
      // with zero and negatives.
      if (!ParseNumber(v, minutes) || !(minutes > 0) || minutes > 24 * 60) {
        error = "--minutes expects a number of minutes above 0 and at most a day (1440), got \"" + v + "\"";
        return false;
      }
      out.autoplayMinutes = minutes;
    }
    else if (a == "--online") online = true;
    else if (a == "--offline") online = false;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--touch") out.touch = true;
    else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
      // An empty name would read as "no screenshot" when the mode is chosen below.
      if (out.screenshot.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // "1280x720" splits at index 4 into 1280 and 720; "800x600x2" leaves "600x2", which is no
      // number. The npos test comes first because npos + 1 wraps to 0.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        error = "--size expects WIDTHxHEIGHT between 64 and 8192, got \"" + v + "\"";
        return false;
      }
      out.width = w;
      out.height = h;
    }
    else if (a == "--quality") {
      if (!value(v)) return false;
      out.quality = ParseRenderQuality(v);
      // An explicit auto still sets the optional, so ChosenQuality does not go on to the player's
      // preference.
      if (!out.quality) {
        error = "--quality expects low, medium, high or auto, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames expects a whole number of frames, got \"" + v + "\"";
        return false;
      }
      // Zero frames pass both checks. A count too large for int64_t already failed to parse and
      // got the message above.
      if (n > kMaxRunFrames) {
        error = "--frames: a run lasts at most " + std::to_string(kMaxRunFrames) + " frames, got " + v;
        return false;
      }
      out.run.frames = n;
    } else if (a == "--dt") {
      float dt = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, dt) || !(dt > 0) || dt > 1) {
        error = "--dt expects seconds between 0 and 1, got \"" + v + "\"";
        return false;
      }
      out.run.dt = dt;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, s)) {
        error = "--seed expects a whole number, got \"" + v + "\"";
        return false;
      }
      out.run.seed = s;
    } else if (a == "--scene" || a == "--script" || a == "--trace" || a == "--record" || a == "--data-dir" ||
               a == "--levels") {
      if (!value(v)) return false;
      // An empty scene or record means "not given" in the checks after the loop, so an empty value
      // is refused here.
      if (v.empty()) {
        error = a + " needs a value";
        return false;
      }
      if (a == "--scene") out.run.scene = v;
      else if (a == "--script") out.run.script = v;
      else if (a == "--trace") out.run.trace = v;
      else if (a == "--record") out.run.record = v;
      else if (a == "--data-dir") out.run.dataDir = v;
      else out.run.levels = v;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  if (out.autoplay && !out.screenshot.empty()) {
    error = "--autoplay plays the game; it does not go with --screenshot";
    return false;
  }
  if (out.autoplay && out.run.scene.empty()) out.run.scene = "Crypt_Level";
  // The first match wins: help beats everything, and --screenshot with --headless is a screenshot.
  out.mode = help                     ? Mode::Help
             : !out.screenshot.empty() ? Mode::Screenshot
             : headless                ? Mode::Headless
                                       : Mode::Window;
  // Tests the mode rather than the flags, so --help together with --record still shows the help.
  if (!out.run.record.empty() && (out.mode == Mode::Headless || out.mode == Mode::Screenshot)) {
    error = "--record records a session played in the window; a headless run repeats from its script already";
    return false;
  }
  // A player's game counts the internet as there unless told otherwise; test runs do not.
  out.run.online = online.value_or(out.mode == Mode::Window);
  // Follows the mode, not the --headless flag, so a screenshot run is headless as well.
  out.run.headless = out.mode != Mode::Window;
  return true;
}

}  // namespace engine
