/*
 * Turns each finished frame into the controls for the next: Senses looks at the world, Bot decides
 * on what was seen, and the axes, presses and tap it returns go to the script input source, its
 * notes to the trace. Before that loop a scene load gives Senses and Bot a fresh layout.
 */
#include "game/bot/BotDriver.h"

#include "engine/core/Scene.h"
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
  const Layout& layout = senses_.Read(scene);
  bot_.Begin(layout);
  nlohmann::ordered_json line;
  line["event"] = "level";
  line["scene"] = scene.name();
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
  // lastFrame_ starts at -1, so a first count of 0 still gets through.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  clock_ += world_.time().unscaledDeltaTime();
  const Perception seen = senses_.Look(world_, clock_);
  // The path finder is a temporary that dies with this statement: Think may use it but must not
  // keep a reference to it.
  const BotInput input = bot_.Think(seen, NavPathFinder(navigation_, world_.Get<engine::Physics>()));

  engine::ScriptInputSource& hands = input_.script();
  hands.SetAxis("Joystick Move X", input.moveX);
  hands.SetAxis("Joystick Move Y", input.moveY);
  hands.SetAxis("Mouse X", input.lookX);
  hands.SetAxis("Mouse Y", input.lookY);
  for (const auto& button : input.presses) hands.Press(button);
  if (input.tap) hands.Click(*input.tap);
  for (const auto& note : input.notes) world_.trace().Emit("bot", note);
}

}  // namespace game::bot
