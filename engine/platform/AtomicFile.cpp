#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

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

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text, std::string* error) {
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(error, log::Concat("cannot create folder ", folder, ": ", ec.message()));
  }
  // One fixed temp name: a temp file left by a crash is simply overwritten next time.
  std::filesystem::path temp = file;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
