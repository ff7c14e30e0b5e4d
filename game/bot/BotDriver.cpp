/*
 * Runs the bot from two engine callbacks. A scene load only reads the scene and marks the bot as
 * not begun; a later frame end settles the layout, begins the bot and has it think in the same
 * call. Its answer then goes to the script source and the trace.
 */
#include "game/bot/BotDriver.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptInputSource.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/bot/NavPathFinder.h"

namespace game::bot {

BotDriver::BotDriver(engine::World& world)
    : world_(world), input_(world.Get<engine::Input>()), navigation_(world.Get<engine::Navigation>()) {}

void BotDriver::OnSceneLoaded(engine::Scene& scene) {
  senses_.Read(scene);
  loadedFrame_ = world_.time().frameCount();
  begun_ = false;
}

void BotDriver::Begin() {
  const Layout& layout = senses_.Settle();
  bot_.Begin(layout);
  begun_ = true;
  nlohmann::ordered_json line;
  line["event"] = "level";
  line["scene"] = world_.scenes().activeSceneName();
  line["playable"] = layout.playable;
  line["items"] = layout.items.size();
  line["doors"] = layout.doors.size();
  line["locks"] = layout.locks.size();
  line["puzzles"] = layout.puzzles.size();
  world_.trace().Emit("bot", std::move(line));
}

void BotDriver::OnFrameEnd() {
  // Called once more as the world closes, with no frame behind it: nothing to look at.
  const int64_t frame = world_.time().frameCount();
  // Without this return the last frame's delta would be added to the clock twice.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  clock_ += world_.time().unscaledDeltaTime();
  // Loaded in frame 10, the level is taken up at the end of frame 11.
  if (!begun_ && frame > loadedFrame_) Begin();
  // In the frame the scene loaded nothing of it has started: the hands rest.
  BotInput input;
  // The path finder is a temporary that lives only for this call, so Think must not keep a
  // reference to it.
  if (begun_) input = bot_.Think(senses_.Look(world_, clock_), NavPathFinder(navigation_, world_.Get<engine::Physics>()));

  engine::ScriptInputSource& hands = input_.script();
  // Axes are written even before the bot has begun, as zeros, which replaces what it set in the
  // previous level.
  hands.SetAxis("Joystick Move X", input.moveX);
  hands.SetAxis("Joystick Move Y", input.moveY);
  hands.SetAxis("Mouse X", input.lookX);
  hands.SetAxis("Mouse Y", input.lookY);
  for (const auto& button : input.presses) hands.Press(button);
  if (input.tap) hands.Click(*input.tap);
  for (const auto& note : input.notes) world_.trace().Emit("bot", note);
}

}  // namespace game::bot
