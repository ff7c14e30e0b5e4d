/*
 * Keeps recent log lines and shows them in a drop-down console with a command field, plus a
 * frame-time readout in the top right corner. A log sink registered for the object's lifetime
 * feeds the lines, whether or not the console is open. Toggle only sets flags; the next Draw acts
 * on them and clears them. Entered commands go to the handler given at construction.
 */
#include "engine/render/ConsoleOverlay.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace engine {

ConsoleOverlay::ConsoleOverlay(Handler handler) : handler_(std::move(handler)) {
  // The sink captures this, so the object must stay at one address until the destructor removes
  // it. The text is copied because the line outlives the call.
  sink_ = log::AddSink([this](log::Level level, std::string_view text) { Add(level, std::string(text)); });
}

ConsoleOverlay::~ConsoleOverlay() { log::RemoveSink(sink_); }

void ConsoleOverlay::Add(log::Level level, std::string text) {
  // The oldest lines drop out once there are more than kKeptLines.
  lines_.push_back({level, std::move(text)});
  while (lines_.size() > kKeptLines) lines_.pop_front();
  scrollToEnd_ = true;
}

void ConsoleOverlay::Toggle() {
  open_ = !open_;
  focusInput_ = open_;
  scrollToEnd_ = true;
}

void ConsoleOverlay::DrawFrameStats(float screenWidth) {
  const std::string times = stats_.Readout();
  if (times.empty()) return;
  const std::string text = rendererInfo_.empty() ? times : times + "\n" + rendererInfo_;
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const float size = 16;
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, screenWidth, 0, text.c_str());
  const ImVec2 at(screenWidth - extent.x - 8, 4);
  list.AddRectFilled({at.x - 4, at.y - 2}, {at.x + extent.x + 4, at.y + extent.y + 2}, IM_COL32(0, 0, 0, 170), 3);
  list.AddText(ImGui::GetFont(), size, at, IM_COL32(230, 230, 230, 255), text.c_str());
}

void ConsoleOverlay::Draw(float screenWidth, float screenHeight) {
  // Drawn before the early return, so the readout can stay up while the console is closed.
  if (open_ || showStats_) DrawFrameStats(screenWidth);
  if (!open_) return;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({screenWidth, screenHeight * 0.45f});
  ImGui::SetNextWindowBgAlpha(0.85f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  ImGui::Begin("Console", nullptr, flags);
  ImGui::SetWindowFontScale(0.5f);
  const float inputHeight = ImGui::GetFrameHeightWithSpacing();
  // The negative height leaves one input row free below the list.
  ImGui::BeginChild("lines", {0, -inputHeight});
  for (const Line& line : lines_) {
    const ImVec4 color = line.level == log::Level::Error     ? ImVec4(1, 0.45f, 0.4f, 1)
                         : line.level == log::Level::Warning ? ImVec4(1, 0.85f, 0.45f, 1)
                                                             : ImVec4(0.85f, 0.85f, 0.85f, 1);
    // Passed through "%s" so a percent sign in a log line isn't read as a format.
    ImGui::TextColored(color, "%s", line.text.c_str());
  }
  // Must follow the last line, since it scrolls to the current cursor position.
  if (scrollToEnd_) ImGui::SetScrollHereY(1);
  scrollToEnd_ = false;
  ImGui::EndChild();
  ImGui::SetNextItemWidth(-1);
  if (focusInput_) ImGui::SetKeyboardFocusHere();
  focusInput_ = false;
  if (ImGui::InputText("##command", &input_, ImGuiInputTextFlags_EnterReturnsTrue)) {
    if (!input_.empty()) {
      // Echoed before the handler runs, so whatever it logs appears beneath the command.
      Add(log::Level::Info, "> " + input_);
      if (handler_) handler_(input_);
    }
    input_.clear();
    // Enter ends the editing, so focus is asked for again on the next frame.
    focusInput_ = true;
  }
  ImGui::End();
}

}  // namespace engine
