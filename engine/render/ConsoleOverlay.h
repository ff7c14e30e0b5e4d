#pragma once
// The developer console over the game, toggled with the ` key: the latest log lines and
// a text field whose lines go to the command handler (the app's developer console). In
// the top-right corner, while the console is open or on its own with F3, the frame rate,
// the frame time and the quality tier.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FrameStats.h"

namespace engine {

class ConsoleOverlay {
 public:
  using Handler = std::function<void(const std::string&)>;

  explicit ConsoleOverlay(Handler handler);
  ~ConsoleOverlay();
  ConsoleOverlay(const ConsoleOverlay&) = delete;
  ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

  bool open() const { return open_; }
  void Toggle();
  void ToggleFrameStats() { showStats_ = !showStats_; }

  FrameStats& stats() { return stats_; }
  // What the readout says after the frame times: the tier and the GL renderer.
  void SetRendererInfo(std::string info) { rendererInfo_ = std::move(info); }

  // Inside an ImGui frame.
  void Draw(float screenWidth, float screenHeight);

 private:
  struct Line {
    log::Level level;
    std::string text;
  };
  void Add(log::Level level, std::string text);
  void DrawFrameStats(float screenWidth);

  static constexpr size_t kKeptLines = 200;

  Handler handler_;
  int sink_ = 0;
  std::deque<Line> lines_;
  std::string input_;
  bool open_ = false;
  bool focusInput_ = false;
  bool scrollToEnd_ = false;
  bool showStats_ = false;
  FrameStats stats_;
  std::string rendererInfo_;
};

}  // namespace engine
