// `crypt --autoplay`: the bot at the controls. Headless, the run ends when the level is
// completed or the play time is up, and a summary tells how it went.
#include <cmath>
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/harness/Harness.h"
#include "engine/platform/AppServices.h"
#include "game/bot/BotDriver.h"

namespace engine {

void InstallBot(Harness& harness, const CommandLine& cl) {
  harness.world().Get<game::bot::BotDriver>().SetSeed(cl.run.seed);
}

int RunAutoplay(const CommandLine& cl) {
  Harness harness(cl.run);
  InstallBot(harness, cl);
  if (auto code = StartOrFail(harness)) return *code;
  World& world = harness.world();
  const auto& driver = world.Get<game::bot::BotDriver>();
  const double limit = cl.autoplayMinutes * 60;
  const int64_t frames = cl.run.frames.value_or(kMaxRunFrames);
  int64_t frame = 0;
  while (frame < frames && driver.clock() < limit && !driver.bot().completed() && !driver.bot().gaveUp() &&
         !world.Get<AppServices>().QuitRequested()) {
    world.Step(cl.run.dt);
    ++frame;
  }
  const game::bot::Bot& bot = driver.bot();
  const char* outcome = bot.completed() ? "completed" : bot.gaveUp() ? "failed" : "timed out";
  const double seconds = driver.clock();
  const int whole = static_cast<int>(std::floor(seconds));
  std::printf("autoplay: %s\n", outcome);
  std::printf("  game time   %d:%02d (%.1f s)\n", whole / 60, whole % 60, seconds);
  std::printf("  tasks done  %d\n", bot.tasksDone());
  std::printf("  catches     %d\n", bot.catches());
  if (cl.run.profile) std::fputs(world.profiler().Report().c_str(), stdout);
  // 3: the run ended without the level completed.
  return FinishOrFail(harness, bot.completed() ? 0 : 3);
}

}  // namespace engine
