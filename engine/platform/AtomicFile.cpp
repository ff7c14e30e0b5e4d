#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string Describe(std::string_view what, const std::filesystem::path& path, int code) {
  return log::Concat(what, " ", path, ": ", std::generic_category().message(code));
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A temp file beside `file` that no other writer has: created exclusively, under a name of
// this process and a count, so that two writers (threads, or two games on one data folder)
// never write into, truncate or rename each other's temp file.
int CreateTemp(const std::filesystem::path& file, std::filesystem::path& temp) {
  static std::atomic<unsigned> made{0};
  for (int tries = 0; tries < 100; ++tries) {
    temp = file;
    temp += log::Concat(".tmp-", ::getpid(), "-", made.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Taken only by one left behind by a crashed run of the same process id: try the next.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Whether `name` is one CreateTemp makes: "FILE.tmp-PID-N".
bool IsTempName(std::string_view name) {
  const auto mark = name.rfind(".tmp-");
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view tail = name.substr(mark + 5);
  const auto dash = tail.find('-');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text, std::string* error) {
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(error, log::Concat("cannot create folder ", folder, ": ", ec.message()));
  }
  std::filesystem::path temp;
  const int fd = CreateTemp(file, temp);
  if (fd < 0) return Fail(error, Describe("cannot create", temp, errno));
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int code = errno;
  const bool closed = ::close(fd) == 0;
  if (written && !closed) code = errno;
  if (!written || !closed) {
    ::unlink(temp.c_str());
    return Fail(error, Describe("cannot write", temp, code));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    code = errno;
    ::unlink(temp.c_str());
    return Fail(error, Describe("cannot replace", file, code));
  }
  // The rename is durable only once the folder is flushed. Some file systems refuse to
  // flush folders; the new file is in place either way, so that is not a failure.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#if defined(__EMSCRIPTEN__)
  // In the browser the files live in memory; the page keeps them in IndexedDB
  // (web/page/storage.js), and a program without a page keeps them where they are.
  EM_ASM({
    if (Module["persistData"]) Module["persistData"]();
  });
#endif
  return true;
}

int RemoveLeftTemps(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || !IsTempName(entry.path().filename().string())) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error) {
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting
  // for one; the check below then refuses it before anything is read. A regular file
  // ignores the flag.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, Describe("cannot open", file, errno));
    return std::nullopt;
  }
  std::optional<std::string> text;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    Fail(error, Describe("cannot inspect", file, errno));
  } else if (!S_ISREG(info.st_mode)) {
    Fail(error, log::Concat(file, " is not a regular file"));
  } else {
    text.emplace();
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        Fail(error, Describe("cannot read", file, errno));
        text.reset();
      }
      if (n <= 0) break;
      text->append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return text;
}

}  // namespace engine
