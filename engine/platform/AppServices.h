#pragma once
// What the game asks of the platform: where its data lives, files, links to open in the
// player's browser, quitting, and whether the internet may be used.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class DataFolderLock;
class Log;
class Trace;

struct AppConfig {
  // Empty means DefaultDataDir().
  std::filesystem::path dataDir;
  bool online = false;
  // Headless runs (tests, the harness) never start other programs.
  bool headless = true;
  std::string applicationId = "com.crypt.game";
  // Take the data folder's lock (DataFolderLock.h); when another game holds it, this one
  // writes nothing there. The crypt command asks for it; tests and tools make worlds
  // of their own and do not.
  bool lockDataDir = false;
};

// $XDG_DATA_HOME/crypt, else $HOME/.local/share/crypt, else crypt-data in the working folder.
std::filesystem::path DefaultDataDir();

class AppServices : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::EndOfFrame};

  // Links and quitting are traced to `trace` when given; reports go to `log`, else to the
  // process log.
  explicit AppServices(AppConfig config, Trace* trace = nullptr, Log* log = nullptr);
  ~AppServices() override;

  // The persistent data folder, created on first use. Always absolute: a relative folder
  // given is taken from the working folder at start, so the paths made from it name the
  // same files whatever the working folder is later, and joining one to it again is a
  // no-op.
  const std::filesystem::path& DataDir() const;
  // The full path of `name` in the data folder ("save.xml"); the one place such a path is
  // made. Does not create the folder.
  std::filesystem::path DataFile(const std::filesystem::path& name) const;

  // A relative path is a name in the data folder (DataFile); an absolute one, such as
  // DataFile's, is used as it is.
  std::optional<std::string> ReadText(const std::filesystem::path& path) const;
  // Atomic; logs an error and returns false on failure, and refuses while another game
  // holds the data folder.
  bool WriteText(const std::filesystem::path& path, std::string_view text);
  bool FileExists(const std::filesystem::path& path) const;

  // False when AppConfig::lockDataDir found another game holding the data folder: this
  // one then writes nothing there.
  bool CanWriteData() const { return !dataDirInUse_; }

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
  std::unique_ptr<DataFolderLock> lock_;
  bool dataDirInUse_ = false;
  // Started xdg-open processes not yet waited for.
  std::vector<pid_t> linkOpeners_;
};

}  // namespace engine
