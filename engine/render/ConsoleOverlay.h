#pragma once
// The developer console over the game, toggled with the ` key: the latest log lines and
// a text field whose lines go to the command handler (the app's developer console).
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Log.h"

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

  // Inside an ImGui frame.
  void Draw(float screenWidth, float screenHeight);

 private:
  struct Line {
    log::Level level;
    std::string text;
  };
  void Add(log::Level level, std::string text);

  static constexpr size_t kKeptLines = 200;

  Handler handler_;
  int sink_ = 0;
  std::deque<Line> lines_;
  std::string input_;
  bool open_ = false;
  bool focusInput_ = false;
  bool scrollToEnd_ = false;
};

}  // namespace engine
