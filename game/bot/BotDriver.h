#pragma once
// Puts the bot at the controls of a world (`crypt --autoplay`): after each frame it lets
// the bot look at what the frame shows and hands what the bot decides to the input
// system's script source, which the next frame samples like any other controller. That
// source is the bot's only way into the game. Its decisions go to the trace as "bot" lines.
// It takes up a level once the level's start steps have run, so that it knows the level
// as the player finds it: a restore puts things back in those steps.
//
//   auto& driver = world.Get<game::bot::BotDriver>();   // before the first scene loads
//   driver.SetSeed(seed);
#include <cstdint>

#include "engine/core/WorldSystem.h"
#include "game/bot/Bot.h"
#include "game/bot/Senses.h"

namespace engine {
class Input;
class Navigation;
class UiSystem;
class World;
}  // namespace engine

namespace game::bot {

class BotDriver : public engine::WorldSystem {
 public:
  // Its inputs land before input is sampled, as a script's do.
  static constexpr engine::SystemOrder kOrder{engine::Phase::Input, -1};
  explicit BotDriver(engine::World& world);

  // Its own seed, so that the game's random numbers run as they would without the bot.
  void SetSeed(uint64_t seed) { bot_ = Bot(seed); }

  const Bot& bot() const { return bot_; }
  // Seconds of play so far, unscaled: frozen panels and reloads count.
  double clock() const { return clock_; }

  void OnSceneLoaded(engine::Scene& scene) override;
  void OnFrameEnd() override;

 private:
  // Takes up the loaded level, as it stands once started.
  void Begin();

  engine::World& world_;
  engine::Input& input_;
  engine::Navigation& navigation_;
  Senses senses_;
  Bot bot_;
  double clock_ = 0;
  int64_t lastFrame_ = -1;
  // The frame in whose end the scene loaded; the bot begins with the frame after it.
  int64_t loadedFrame_ = -1;
  bool begun_ = false;
};

}  // namespace game::bot
