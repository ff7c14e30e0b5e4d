#pragma once
// Whether this process is the one game writing a data folder: an advisory lock on the
// folder's "crypt.lock", held until the lock is destroyed (for the crypt command, the
// process's life). The file stays behind; only the lock on it says the folder is in use,
// and the system drops that when the holder exits, crashed or not.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "crypt.lock";

  enum class State {
    Held,      // this lock holds the folder
    InUse,     // another holder has it
    Unlocked,  // the lock could not be taken for another reason (see error())
  };

  // Creates the folder when it is missing, then tries the lock without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // Why the lock is Unlocked.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
  std::string error_;
};

}  // namespace engine
