/*
 * Opens and closes the file for every line, so a file that becomes writable again is picked up by
 * the next call, and remembers the last outcome to decide whether to log.
 */
#include "engine/services/EventFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;
}  // namespace

bool EventFile::Append(const nlohmann::ordered_json& line) {
  const std::string text = line.dump() + "\n";
  bool written = false;
  int error = 0;
  if (File f{std::fopen(path_.c_str(), "a")}) {
    written = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size() && std::fflush(f.get()) == 0;
    if (!written) error = errno;
    // Closing flushes again; a late ENOSPC shows up here.
    written = std::fclose(f.release()) == 0 && written;
    // An error from the write or flush is kept, as it came first.
    if (!written && error == 0) error = errno;
  } else {
    error = errno;
  }
  if (!written && !failing_)
    log_.Error("cannot write to ", path_.string(), " (", std::strerror(error),
               "); events are not kept in the file until it can be written again");
  failing_ = !written;
  return written;
}

bool CanAppendTo(const std::filesystem::path& path) {
  // Append mode leaves existing lines alone but creates a missing file, so asking can leave an
  // empty one behind.
  File f{std::fopen(path.c_str(), "a")};
  return f != nullptr;
}

}  // namespace engine
