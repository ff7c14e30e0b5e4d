#include "app/CommandLine.h"

#include <charconv>

namespace engine {

namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string HelpText() {
  return "usage: crypt [options]\n"
         "  --help              this text\n"
         "  --headless          run without a window or sound card (fixed step, seeded)\n"
         "  --frames N          stop after N frames\n"
         "  --dt SECONDS        the fixed step of a headless run (default 0.0166667)\n"
         "  --seed S            the random seed (default 1)\n"
         "  --data-dir DIR      where preferences and the save file live\n"
         "  --online, --offline whether the internet counts as reachable (headless default: offline)\n"
         "  --profile           print where the frame time went at the end\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--headless") out.headless = true;
    else if (a == "--profile") out.profile = true;
    else if (a == "--online") out.online = true;
    else if (a == "--offline") out.online = false;
    else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames expects a whole number of frames, got \"" + v + "\"";
        return false;
      }
      out.frames = n;
    } else if (a == "--dt") {
      float dt = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, dt) || !(dt > 0) || dt > 1) {
        error = "--dt expects seconds between 0 and 1, got \"" + v + "\"";
        return false;
      }
      out.dt = dt;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, s)) {
        error = "--seed expects a whole number, got \"" + v + "\"";
        return false;
      }
      out.seed = s;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace engine
