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

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AtomicFile.h"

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
  return std::filesystem::path(".") / "crypt-data";
}

AppServices::AppServices(AppConfig config, Trace* trace, Log* log)
    : config_(std::move(config)), trace_(trace), log_(log ? *log : Log::Process()), internetReachable_(config_.online) {
  if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir();
}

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

std::filesystem::path AppServices::Resolve(const std::filesystem::path& path) const {
  return DataDir() / path;
}

std::optional<std::string> AppServices::ReadText(const std::filesystem::path& path) const {
  return ReadFile(Resolve(path));
}

bool AppServices::WriteText(const std::filesystem::path& path, std::string_view text) {
  std::string error;
  if (WriteFileAtomic(Resolve(path), text, &error)) return true;
  log_.Error("Cannot write ", path, ": ", error);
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
