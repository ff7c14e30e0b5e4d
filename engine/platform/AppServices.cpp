#include "engine/platform/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolderLock.h"

#if defined(__EMSCRIPTEN__)
// In the browser the page opens a link in a new tab, the url handed over as a string.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

namespace engine {
namespace {

// Only web links leave the game: file:, javascript: or an option-like "-x" handed to the
// desktop could run or reveal something on the player's machine. Whitespace and control
// characters are refused outright, and anything beyond ASCII must come percent-encoded.
bool IsWebLink(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }))
    return false;
  for (std::string_view scheme : {"http://", "https://"}) {
    const bool matches = url.size() > scheme.size() &&
                         std::equal(scheme.begin(), scheme.end(), url.begin(), [](char s, char u) {
                           return s == std::tolower(static_cast<unsigned char>(u));
                         });
    if (matches && url[scheme.size()] != '/') return true;
  }
  return false;
}

// Escaped, so that a refused link cannot garble the log.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "crypt";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "crypt";
  return "crypt-data";
}

AppServices::AppServices(AppConfig config, Trace* trace, Log* log)
    : config_(std::move(config)), trace_(trace), log_(log ? *log : Log::Process()), internetReachable_(config_.online) {
  if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir();
  std::error_code ec;
  // Without a working folder (it was removed) a relative folder stays relative.
  if (auto absolute = std::filesystem::absolute(config_.dataDir, ec); !ec) config_.dataDir = std::move(absolute);
  if (!config_.lockDataDir) return;
  lock_ = std::make_unique<DataFolderLock>(config_.dataDir);
  dataDirReady_ = true;  // the lock made it
  switch (lock_->state()) {
    case DataFolderLock::State::Held:
      // No other game writes here now, so a temp file in the folder is a killed write's.
      RemoveLeftTemps(config_.dataDir);
      break;
    case DataFolderLock::State::InUse:
      dataDirInUse_ = true;
      log_.Warning("Another crypt is running on the data folder ", config_.dataDir,
                   ": this one plays on, but saves neither the game nor its settings there. Close the other ",
                   "one first, or give this one a folder of its own with --data-dir");
      break;
    case DataFolderLock::State::Unlocked:
      log_.Warning("The data folder is not locked against a second game (", lock_->error(), ")");
      break;
  }
}

AppServices::~AppServices() = default;

const std::filesystem::path& AppServices::DataDir() const {
  if (!dataDirReady_) {
    // Tried once: every later write reports its own failure.
    dataDirReady_ = true;
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    if (ec) log_.Error("Cannot create the data folder ", config_.dataDir, ": ", ec.message());
  }
  return config_.dataDir;
}

std::filesystem::path AppServices::DataFile(const std::filesystem::path& name) const { return config_.dataDir / name; }

std::filesystem::path AppServices::Resolve(const std::filesystem::path& path) const {
  DataDir();
  return DataFile(path);
}

std::optional<std::string> AppServices::ReadText(const std::filesystem::path& path) const {
  return ReadFile(Resolve(path));
}

bool AppServices::WriteText(const std::filesystem::path& path, std::string_view text) {
  if (dataDirInUse_) {
    log_.Error("Cannot write ", Resolve(path), ": another crypt is running on the data folder");
    return false;
  }
  std::string error;
  const std::filesystem::path file = Resolve(path);
  if (WriteFileAtomic(file, text, &error)) return true;
  log_.Error("Cannot write ", file, ": ", error);
  return false;
}

bool AppServices::FileExists(const std::filesystem::path& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(path), ec);
}

bool AppServices::OpenLink(const std::string& url) {
  if (!IsWebLink(url)) {
    log_.Warning("Refused to open link ", Quoted(url), ": only http:// and https:// links are opened");
    return false;
  }
  if (trace_) trace_->Emit("link", TraceLine{{"url", url}});
  if (config_.headless) {
    log_.Info("Headless, not opening link ", url);
    return true;
  }
#if defined(__EMSCRIPTEN__)
  OpenInNewTab(url.c_str());
  return true;
#else
  ReapLinkOpeners();
  // The url is one argument and no shell sees it, so nothing in it is ever interpreted.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int code = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (code != 0) {
    log_.Warning("Cannot open link ", url, ": xdg-open did not start (", std::generic_category().message(code), ")");
    return false;
  }
  linkOpeners_.push_back(pid);
  return true;
#endif
}

// Collects the openers that have finished, so that they do not linger as zombies.
void AppServices::ReapLinkOpeners() {
  std::erase_if(linkOpeners_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void AppServices::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (trace_) trace_->Emit("quit");
}

}  // namespace engine
