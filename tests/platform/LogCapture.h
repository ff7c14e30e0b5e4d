#pragma once
// Keeps the log lines written while it lives, for tests of what gets reported.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class LogCapture {
 public:
  LogCapture()
      : handle_(log::AddSink([this](log::Level level, std::string_view text) {
          if (level == log::Level::Warning) warnings.emplace_back(text);
          if (level == log::Level::Error) errors.emplace_back(text);
        })) {}
  ~LogCapture() { log::RemoveSink(handle_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> warnings;
  std::vector<std::string> errors;

 private:
  int handle_;
};

}  // namespace engine
