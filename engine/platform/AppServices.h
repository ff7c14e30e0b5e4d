#pragma once
// What the game asks of the platform: where its data lives, files, links to open in the
// player's browser, quitting, and whether the internet may be used.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Log;
class Trace;

struct AppConfig {
  // Empty means DefaultDataDir().
  std::filesystem::path dataDir;
  bool online = false;
  // Headless runs (tests, the harness) never start other programs.
  bool headless = true;
  std::string applicationId = "com.crypt.game";
};

// $XDG_DATA_HOME/crypt, else $HOME/.local/share/crypt, else ./crypt-data.
std::filesystem::path DefaultDataDir();

class AppServices : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::AppServices;

  // Links and quitting are traced to `trace` when given; reports go to `log`, else to the
  // process log.
  explicit AppServices(AppConfig config, Trace* trace = nullptr, Log* log = nullptr);

  // The persistent data folder, created on first use.
  const std::filesystem::path& DataDir() const;

  // Relative paths are taken inside DataDir(); absolute ones are used as they are.
  std::optional<std::string> ReadText(const std::filesystem::path& path) const;
  // Atomic; logs an error and returns false on failure.
  bool WriteText(const std::filesystem::path& path, std::string_view text);
  bool FileExists(const std::filesystem::path& path) const;

  // Opens an http:// or https:// link of printable ASCII in the desktop's browser, without
  // waiting for it; anything else is refused with a warning. Every accepted link is traced.
  bool OpenLink(const std::string& url);

  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  const std::string& ApplicationId() const { return config_.applicationId; }

  // Starts as AppConfig::online (the command line's --online / --offline).
  bool InternetReachable() const { return internetReachable_; }
  void SetInternetReachable(bool reachable) { internetReachable_ = reachable; }

  void SetTrace(Trace* trace) { trace_ = trace; }

 private:
  std::filesystem::path Resolve(const std::filesystem::path& path) const;
  void ReapLinkOpeners();

  AppConfig config_;
  Trace* trace_;
  Log& log_;
  bool internetReachable_;
  bool quitRequested_ = false;
  mutable bool dataDirReady_ = false;
  // Started xdg-open processes not yet waited for.
  std::vector<pid_t> linkOpeners_;
};

}  // namespace engine
