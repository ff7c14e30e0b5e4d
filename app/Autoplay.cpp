// `crypt --autoplay`: the bot at the controls. Headless, the run ends when the level is
// completed or the play time is up, and a summary tells how it went.
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/harness/Harness.h"
#include "game/bot/BotDriver.h"

namespace engine {

void InstallBot(Harness& harness, const CommandLine& cl) {
  harness.world().Get<game::bot::BotDriver>().SetSeed(cl.run.seed);
}

int RunAutoplay(const CommandLine& cl) {
  Harness harness(cl.run);
  InstallBot(harness, cl);
  TallyPlay(harness);
  if (auto code = StartOrFail(harness)) return *code;
  World& world = harness.world();
  const auto& driver = world.Get<game::bot::BotDriver>();
  const double limit = cl.autoplayMinutes * 60;
  // The bot's run is open-ended: its own end, the minutes or --frames stop it, not the script's.
  const int64_t frames = harness.RunUntil(
      [&] { return driver.clock() >= limit || driver.bot().completed() || driver.bot().gaveUp(); }, kMaxRunFrames);
  const game::bot::Bot& bot = driver.bot();
  const char* outcome = bot.completed() ? "completed" : bot.gaveUp() ? "failed" : "timed out";
  std::printf("autoplay: %s, %d task%s done\n", outcome, bot.tasksDone(), bot.tasksDone() == 1 ? "" : "s");
  PrintRunSummary(world, frames);
  if (cl.run.profile) std::fputs(world.profiler().Report().c_str(), stdout);
  // 3: the run ended without the level completed.
  return FinishOrFail(harness, bot.completed() ? 0 : 3);
}

}  // namespace engine
