// The line a headless run ends with, the same for a scripted run and the bot's: where the
// run ended, how long it lasted and what the player did, so a run that shows nothing on
// screen still says whether anything happened.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/player/PlayTally.h"

namespace engine {

namespace {
std::string Count(int n, const char* one, const char* many) { return log::Concat(n, " ", n == 1 ? one : many); }
}  // namespace

void TallyPlay(Harness& harness) { harness.world().Get<game::PlayTally>(); }

void PrintRunSummary(World& world, int64_t frames) {
  const auto& tally = world.Get<game::PlayTally>();
  const double seconds = world.time().unscaledTime();
  const int whole = static_cast<int>(std::floor(seconds));
  char played[96];
  std::snprintf(played, sizeof played, "%lld frames, %d:%02d of play (%.1f s)", static_cast<long long>(frames),
                whole / 60, whole % 60, seconds);
  std::string did;
  if (tally.sawPlayer()) {
    char walked[32];
    std::snprintf(walked, sizeof walked, "%.1f", tally.walked());
    did = log::Concat("walked ", walked, " m, picked up ", Count(tally.pickups(), "item", "items"), ", caught ",
                      Count(tally.catches(), "time", "times"));
  } else {
    did = "no player in it (--scene Sandbox starts in a level, --autoplay lets the bot play)";
  }
  const std::string line = log::Concat("crypt: ended in ", world.activeScene().name(), " after ", played, ": ", did);
  std::printf("%s\n", Printable(line).c_str());
}

}  // namespace engine
