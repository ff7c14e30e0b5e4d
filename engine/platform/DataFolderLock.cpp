#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  // The folder is made here on every platform: the game counts on the lock having made it.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
#if defined(__EMSCRIPTEN__)
  // A page is one program over its own copy of the folder in memory; there is no second
  // process to keep out, and the browser's file system has no locks to keep it with.
  state_ = State::Held;
#else
  const std::filesystem::path file = folder / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = log::Concat("cannot open ", file, ": ", std::generic_category().message(errno));
    return;
  }
  // flock, not fcntl locks: it belongs to this open file, so a second lock in the same
  // process is refused too, and closing some other descriptor of the file keeps it.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int code = errno;
    ::close(fd_);
    fd_ = -1;
    if (code == EWOULDBLOCK) {
      state_ = State::InUse;
    } else {
      error_ = log::Concat("cannot lock ", file, ": ", std::generic_category().message(code));
    }
    return;
  }
  state_ = State::Held;
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
