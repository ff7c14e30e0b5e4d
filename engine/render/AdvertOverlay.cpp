/*
 * Draws the advert that the local network is showing as a full-window ImGui panel and passes the
 * player's input back to that network. Each frame it looks the network up through the world's
 * Services and draws nothing if either is absent or no advert is showing. Clicks and closing go to
 * the network, which also supplies the elapsed time.
 */
#include "engine/render/AdvertOverlay.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/Services.h"

namespace engine {

void DrawAdvertOverlay(World& world, const Vec2& screen) {
  auto* services = world.Find<Services>();
  auto* network = services ? dynamic_cast<LocalAdNetwork*>(&services->mediation()) : nullptr;
  if (!network || !network->showing()) return;
  network->PresentInWindow();
  const auto& ad = *network->showing();

  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({screen.x, screen.y});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.08f, 0.1f, 0.16f, 1));
  ImGui::Begin("##advert", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  const std::string title = "An advert from " + ad.info.networkName;
  ImGui::SetWindowFontScale(2);
  const ImVec2 size = ImGui::CalcTextSize(title.c_str());
  ImGui::SetCursorPos({(screen.x - size.x) * 0.5f, screen.y * 0.4f});
  ImGui::TextUnformatted(title.c_str());
  ImGui::SetWindowFontScale(1);

  // The advert itself is the rest of the window: tapping it is a click.
  ImGui::SetCursorPos({0, 0});
  // Stops 80 pixels short of the bottom so that a tap on Close isn't also a click: at height 720
  // it ends at 640 and the button starts at 656.
  if (ImGui::InvisibleButton("##advertBody", {screen.x, screen.y - 80})) network->Click();

  const float left = network->showSeconds() - ad.elapsed;
  ImGui::SetCursorPos({screen.x - 180, screen.y - 64});
  if (left > 0) {
    // Rounded up, so 0.3 s left still reads 1.
    ImGui::Text("Close in %d s", static_cast<int>(std::ceil(left)));
  } else if (ImGui::Button("Close", {160, 48})) {
    network->Close();
  }
  ImGui::End();
  ImGui::PopStyleColor();
}

}  // namespace engine
